// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// One of the player's JSON files (settings, statistics): read at start, a
// damaged one kept aside instead of overwritten, rewritten atomically with
// this run's change added to what other runs may have written meanwhile.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "util/atomic_file.h"

namespace kv {

// Far above anything the game writes, far below what could hurt.
inline constexpr size_t kMaxPlayerFileBytes = 1024 * 1024;
// Nesting, counting the outer object: the game's own files go 3 deep.
inline constexpr int kMaxPlayerFileDepth = 64;
// Beside a damaged file: the file as it was found.
inline constexpr const char* kDamagedSuffix = ".bad";
// Damaged files kept aside, the newest ones.
inline constexpr int kKeptDamagedFiles = 5;

// Reads a JSON object; what keeps it from being read is added to problems,
// and the object is then empty. A missing file is an empty object. Only
// whitespace may follow the object, nested at most kMaxPlayerFileDepth deep.
nlohmann::json ReadJsonObject(const std::filesystem::path& path, std::vector<std::string>& problems,
                              const FileSteps& steps = {});

class JsonFile {
 public:
  // No path: nothing is read or written.
  explicit JsonFile(std::optional<std::filesystem::path> path, FileSteps steps = {});

  // The file's object (see ReadJsonObject).
  nlohmann::json Load(std::vector<std::string>& problems) const;
  // After Load and checking what it held: with problems, one line on err
  // naming the file, and the file moved aside (to a name of its own, told).
  // One that cannot be moved aside is never overwritten: nothing is written
  // this run.
  void KeepAsideIfDamaged(const std::vector<std::string>& problems, std::ostream& err);

  // Reads what the file holds now (see ReadJsonObject), adding what is wrong
  // with it to problems, and adds this run's change to it.
  using Merge =
      std::function<void(const nlohmann::json& found, std::vector<std::string>& problems)>;
  // Puts what Merge made into object, keeping keys it does not know.
  using Put = std::function<void(nlohmann::json& object)>;
  // Replaces the file with this run's change added to what it holds now:
  // other runs may have written it since. Under a lock the file is read
  // again (a damaged one kept aside as above), merged and written. Keys this
  // game does not know are left out (told once) when the file would be
  // larger than the game reads. A failure is one line on err (not again
  // while the same failure repeats). False when nothing was written.
  bool Update(const Merge& merge, const Put& put, std::ostream& err);
  // Whether writes go anywhere.
  bool Saving() const { return path_ && writable_; }
  const std::optional<std::filesystem::path>& path() const { return path_; }

 private:
  void Tell(const std::optional<std::string>& failure, std::ostream& err);

  std::optional<std::filesystem::path> path_;
  FileSteps steps_;
  bool writable_ = true;
  bool unknownKeysDropped_ = false;  // and told
  std::string lastError_;
};

// Per-field reading: each takes key's value from object when it is there
// and fits, else leaves value alone and adds a problem naming the key.
void ReadBool(const nlohmann::json& object, const char* key, bool& value,
              std::vector<std::string>& problems);
void ReadInt(const nlohmann::json& object, const char* key, int low, int high, int& value,
             std::vector<std::string>& problems);

}  // namespace kv
