// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/json_file.h"

#include <ostream>

namespace kv {

namespace {

// Indented: the player may read and edit the file.
constexpr int kIndent = 2;

std::string Joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& p : parts) all += (all.empty() ? "" : ", ") + p;
  return all;
}

}  // namespace

nlohmann::json ReadJsonObject(const std::filesystem::path& path, std::vector<std::string>& problems,
                              const FileSteps& steps) {
  FileRead file = ReadWholeFile(path, kMaxPlayerFileBytes, steps);
  if (file.status == FileRead::Status::Missing) return nlohmann::json::object();
  if (file.status == FileRead::Status::Failed) {
    problems.push_back("cannot be read (" + file.error + ")");
    return nlohmann::json::object();
  }
  nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
  if (j.is_discarded()) {
    problems.push_back("not valid JSON");
    return nlohmann::json::object();
  }
  if (!j.is_object()) {
    problems.push_back("not a JSON object");
    return nlohmann::json::object();
  }
  return j;
}

JsonFile::JsonFile(std::optional<std::filesystem::path> path, FileSteps steps)
    : path_(std::move(path)), steps_(std::move(steps)) {}

nlohmann::json JsonFile::Load(std::vector<std::string>& problems) const {
  if (!path_) return nlohmann::json::object();
  return ReadJsonObject(*path_, problems, steps_);
}

void JsonFile::KeepAsideIfDamaged(const std::vector<std::string>& problems, std::ostream& err) {
  if (!path_ || problems.empty()) return;
  err << "kolvesh3d: " << path_->string() << ": " << Joined(problems) << "; ";
  if (auto why = MoveFileAside(*path_, kDamagedSuffix, steps_)) {
    writable_ = false;
    err << "defaults used, and nothing saved this run: " << *why << '\n';
  } else {
    err << "defaults used for that; the file is kept as " << path_->filename().string()
        << kDamagedSuffix << '\n';
  }
}

bool JsonFile::Write(const nlohmann::json& object, std::ostream& err) {
  if (!Saving()) return false;
  std::optional<std::string> why = WriteFileAtomically(*path_, object.dump(kIndent) + '\n', steps_);
  if (!why) {
    lastError_.clear();
    return true;
  }
  if (*why != lastError_) err << "kolvesh3d: " << *why << '\n';
  lastError_ = *why;
  return false;
}

void ReadBool(const nlohmann::json& object, const char* key, bool& value,
              std::vector<std::string>& problems) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_boolean())
    value = it->get<bool>();
  else
    problems.push_back(std::string("\"") + key + "\" is not true or false");
}

void ReadInt(const nlohmann::json& object, const char* key, int low, int high, int& value,
             std::vector<std::string>& problems) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_number_integer() && *it >= low && *it <= high)
    value = it->get<int>();
  else
    problems.push_back(std::string("\"") + key + "\" is not a whole number from " +
                       std::to_string(low) + " to " + std::to_string(high));
}

}  // namespace kv
