// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Files the player owns: read whole, and written so that a crash, a kill or a
// full disk leaves either the old file or the new one, never a mix.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The file-system calls that decide whether a file is read or replaced.
// Tests put failing ones in their place (a kill just before the rename, a
// file the reader may not open whoever it runs as).
struct FileSteps {
  // As open(2) for reading.
  std::function<int(const char* path, int flags)> openToRead;
  // As rename(2).
  std::function<int(const char* from, const char* to)> rename;
  FileSteps();
};

struct FileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string text;   // what was read
  std::string error;  // Failed: why, in a few words ("Permission denied")
};

// Reads the whole of a regular file of at most maxBytes.
FileRead ReadWholeFile(const std::filesystem::path& path, size_t maxBytes,
                       const FileSteps& steps = {});

// Replaces path with text: a temporary file beside it, written, flushed to
// the disk and renamed over it, then the folder flushed. Missing folders are
// made (for the owner only). A link is written through: its target is
// replaced, beside the target, and the link stays. Temporary files of this
// name left by writers that are gone (killed) are removed first. Returns why
// it failed; the temporary file is then gone and the old file untouched.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view text, const FileSteps& steps = {});

struct MovedAside {
  std::optional<std::string> error;            // why it could not be moved; then nothing was done
  std::filesystem::path to;                    // where it went
  std::vector<std::filesystem::path> dropped;  // the oldest copies, removed to make room
};

// Moves path aside to path + suffix, or, when copies are there already, to
// path + suffix + ".N", N one above the newest; of the copies only the
// newest keep stay. A rename: it needs no right to read the file.
MovedAside MoveFileAside(const std::filesystem::path& path, const std::string& suffix, int keep,
                         const FileSteps& steps = {});

// An exclusive lock (flock(2)) on ".NAME.lock" beside path, made with its
// folders when missing, held until destroyed: runs sharing the file take
// turns at reading it and replacing it. A lock file, not the file itself,
// since each write puts a new file in its place.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Why it is not held; none: held.
  const std::optional<std::string>& error() const { return error_; }

 private:
  int fd_ = -1;
  std::optional<std::string> error_;
};

}  // namespace kv
