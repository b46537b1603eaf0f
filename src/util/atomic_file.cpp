// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv {

namespace {

// Temporary names tried before giving up: another writer's leftovers.
constexpr int kTemporaryNameTries = 100;
// Folders the game makes for the player's files are the player's alone.
constexpr mode_t kFolderMode = 0700;
constexpr size_t kReadChunk = 64 * 1024;

std::string Why(int error) { return std::strerror(error); }

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; a failed close may be a failed write (NFS, full disk).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::optional<std::string> MakeFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return std::nullopt;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::nullopt;
    return folder.string() + ": " + Why(ENOTDIR);
  }
  if (folder.has_parent_path() && folder.parent_path() != folder)
    if (auto error = MakeFolders(folder.parent_path())) return error;
  if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST)
    return "cannot make " + folder.string() + ": " + Why(errno);
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

FileSteps::FileSteps()
    : openToRead([](const char* path, int flags) { return ::open(path, flags); }),
      rename([](const char* from, const char* to) { return std::rename(from, to); }) {}

FileRead ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, const FileSteps& steps) {
  FileRead r;
  Descriptor fd(steps.openToRead(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) return r;
    r.status = FileRead::Status::Failed;
    r.error = Why(errno);
    return r;
  }
  r.status = FileRead::Status::Failed;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    r.error = Why(errno);
    return r;
  }
  if (S_ISDIR(st.st_mode)) {
    r.error = "a folder, not a file";
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = "not a regular file";
    return r;
  }
  char chunk[kReadChunk];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = Why(errno);
      r.text.clear();
      return r;
    }
    if (n == 0) break;
    r.text.append(chunk, static_cast<size_t>(n));
    if (r.text.size() > maxBytes) {
      r.error = "larger than " + std::to_string(maxBytes) + " bytes";
      r.text.clear();
      return r;
    }
  }
  r.status = FileRead::Status::Read;
  return r;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view text, const FileSteps& steps) {
  std::filesystem::path folder = path.parent_path();
  if (auto error = MakeFolders(folder)) return error;
  // Beside the file, so that the rename stays on one file system.
  std::filesystem::path temporary;
  int raw = -1;
  for (int i = 0; i < kTemporaryNameTries && raw < 0; ++i) {
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(i);
    temporary = folder / name;
    raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) return "cannot write in " + folder.string() + ": " + Why(errno);
  Descriptor fd(raw);
  auto fail = [&](const std::string& what, int error) -> std::optional<std::string> {
    ::unlink(temporary.c_str());
    return "cannot write " + path.string() + ": " + what + Why(error);
  };
  if (!WriteAll(fd.get(), text)) return fail("", errno);
  // On the disk before the rename: a crash must not leave an empty new file
  // in the old one's place.
  if (::fsync(fd.get()) != 0) return fail("", errno);
  if (!fd.Close()) return fail("", errno);
  if (steps.rename(temporary.c_str(), path.c_str()) != 0) return fail("renaming: ", errno);
  // The rename itself on the disk. It has happened either way: a folder that
  // cannot be flushed (some file systems refuse) is no failure of the write.
  if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

std::optional<std::string> MoveFileAside(const std::filesystem::path& path,
                                         const std::string& suffix, const FileSteps& steps) {
  std::string aside = path.string() + suffix;
  if (steps.rename(path.c_str(), aside.c_str()) != 0)
    return "cannot move it to " + aside + ": " + Why(errno);
  return std::nullopt;
}

}  // namespace kv
