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

// Follows the parser's nesting and stops it past the limit before a deep
// value is built: writing a value out goes one call deeper a level, and a
// deep one would bring the next write down.
struct DepthCheck final : nlohmann::json::json_sax_t {
  int depth = 0;
  bool tooDeep = false;

  // The outermost object makes depth 1, so 64 open levels pass and the 65th returns false. That
  // stops the parse at once, so tooDeep keeps its value for the caller.
  bool Enter() {
    tooDeep = ++depth > kMaxPlayerFileDepth;
    return !tooDeep;
  }
  bool start_object(std::size_t) override { return Enter(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_object() override {
    --depth;
    return true;
  }
  bool end_array() override {
    --depth;
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  // Malformed text ends the check with false, as a depth stop does, but leaves tooDeep false,
  // which tells the two apart.
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
    return false;
  }
};

}  // namespace

// Checks the text with DepthCheck, which builds no values, and parses it a second time into an
// object only when that passes. Each failure adds one problem and returns an empty object, so
// callers can go on with what they get.
nlohmann::json ReadJsonObject(const std::filesystem::path& path, std::vector<std::string>& problems,
                              const FileSteps& steps) {
  FileRead file = ReadWholeFile(path, kMaxPlayerFileBytes, steps);
  if (file.status == FileRead::Status::Missing) return nlohmann::json::object();
  if (file.status == FileRead::Status::Failed) {
    problems.push_back("cannot be read (" + file.error + ")");
    return nlohmann::json::object();
  }
  // The parser takes a NUL byte for the end of its input: what follows
  // would go unread.
  DepthCheck depth;
  bool valid =
      file.text.find('\0') == std::string::npos && nlohmann::json::sax_parse(file.text, &depth);
  // Asked before validity: a stop for depth also leaves valid false and would otherwise be told as
  // bad JSON.
  if (depth.tooDeep) {
    problems.push_back("nested more than " + std::to_string(kMaxPlayerFileDepth) + " levels deep");
    return nlohmann::json::object();
  }
  // With exceptions off the parser returns a discarded value on failure; a failed check gives the
  // same value, so one test covers both.
  nlohmann::json j = valid ? nlohmann::json::parse(file.text, nullptr, false)
                           : nlohmann::json(nlohmann::json::value_t::discarded);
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
  MovedAside moved = MoveFileAside(*path_, kDamagedSuffix, kKeptDamagedFiles, steps_);
  if (moved.error) {
    // Nothing sets it back, so Saving() turns each later Update away before it touches the file.
    writable_ = false;
    err << "defaults used, and nothing saved this run: " << *moved.error << '\n';
    return;
  }
  err << "defaults used for that; the file is kept as " << moved.to.filename().string() << '\n';
  for (const std::filesystem::path& old : moved.dropped)
    err << "kolvesh3d: " << old.string() << " removed: only the newest " << kKeptDamagedFiles
        << " damaged files are kept\n";
}

bool JsonFile::Update(const Merge& merge, const Put& put, std::ostream& err) {
  if (!Saving()) return false;
  // Held until return, across the read, merge and write, so that another run taking the same lock
  // cannot write in between and have its change lost.
  FileLock lock(*path_);
  if (lock.error()) {
    Tell("cannot write " + path_->string() + ": " + *lock.error(), err);
    return false;
  }
  std::vector<std::string> problems;
  nlohmann::json object = Load(problems);
  merge(object, problems);
  // object was read before the move, so the good keys of a file with one bad value are still there
  // to be written back.
  KeepAsideIfDamaged(problems, err);
  // Asked again because KeepAsideIfDamaged may just have cleared writable_.
  if (!Saving()) return false;
  put(object);
  std::string text = object.dump(kIndent) + '\n';
  // Never a file the next start would refuse: keys of a newer game, or any
  // left by hand, go first.
  if (text.size() > kMaxPlayerFileBytes) {
    // Starting from an empty object leaves just the keys put itself writes. If even these are over
    // the limit, nothing is written.
    nlohmann::json known = nlohmann::json::object();
    put(known);
    text = known.dump(kIndent) + '\n';
    std::string tooLarge = "larger than " + std::to_string(kMaxPlayerFileBytes) + " bytes";
    if (text.size() > kMaxPlayerFileBytes) {
      Tell("cannot write " + path_->string() + ": it would be " + tooLarge +
               ", more than the game reads",
           err);
      return false;
    }
    if (!unknownKeysDropped_)
      err << "kolvesh3d: " << path_->string()
          << ": keys this game does not know are left out: with them the file would be " << tooLarge
          << '\n';
    unknownKeysDropped_ = true;
  }
  std::optional<std::string> why = WriteFileAtomically(*path_, text, steps_);
  // Called on success too: an empty why clears lastError_, so the same failure coming back later
  // is told again.
  Tell(why, err);
  return !why;
}

// Only the latest failure is remembered: A, A, B, A prints three lines.
void JsonFile::Tell(const std::optional<std::string>& failure, std::ostream& err) {
  if (!failure) {
    lastError_.clear();
    return;
  }
  if (*failure != lastError_) err << "kolvesh3d: " << *failure << '\n';
  lastError_ = *failure;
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
  // The range is checked on the JSON value, before it becomes an int: with 0 to 100, 250 is
  // refused and value keeps what it had. 5.0 is refused as well, being held as a float.
  if (it->is_number_integer() && *it >= low && *it <= high)
    value = it->get<int>();
  else
    problems.push_back(std::string("\"") + key + "\" is not a whole number from " +
                       std::to_string(low) + " to " + std::to_string(high));
}

}  // namespace kv
