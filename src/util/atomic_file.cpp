// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// Temporary names tried before giving up: another writer's leftovers.
constexpr int kTemporaryNameTries = 100;
// Folders the game makes for the player's files are the player's alone.
constexpr mode_t kFolderMode = 0700;
constexpr size_t kReadChunk = 64 * 1024;
// Links followed to the file they stand for, as the kernel does (ELOOP).
constexpr int kMaxLinks = 40;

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

// The file a link stands for (links to links followed); path itself when it
// is no link.
std::filesystem::path LinkTarget(const std::filesystem::path& path) {
  std::filesystem::path file = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) break;
    std::filesystem::path to = std::filesystem::read_symlink(file, error);
    if (error) break;
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  return file;
}

// A number as the names below carry it: digits alone, no leading zero;
// none otherwise.
std::optional<long long> Number(std::string_view digits) {
  long long n = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), digit)) return std::nullopt;
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

// The names in the file's folder; none when it cannot be listed.
std::vector<std::string> NamesBeside(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(),
                                         error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

// ".NAME" + tail, built up: GCC 12 warns wrongly of "." + a string.
std::string Hidden(const std::filesystem::path& file, const char* tail) {
  std::string name = ".";
  name += file.filename().string();
  name += tail;
  return name;
}

std::string TemporaryPrefix(const std::filesystem::path& file) { return Hidden(file, ".tmp-"); }

// Temporary files ".NAME.tmp-PID-N" of writers that are gone: a kill between
// making one and renaming it leaves it. One whose writer may still be
// running stays.
void RemoveLeftovers(const std::filesystem::path& file) {
  std::string prefix = TemporaryPrefix(file);
  for (const std::string& name : NamesBeside(file)) {
    if (name.rfind(prefix, 0) != 0) continue;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !Number(rest.substr(dash + 1))) continue;
    std::optional<long long> pid = Number(rest.substr(0, dash));
    // Never 0 or less: kill(2) would take those for groups of processes.
    if (!pid || *pid <= 0 || *pid > std::numeric_limits<pid_t>::max() || *pid == ::getpid())
      continue;
    if (::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH)
      ::unlink((file.parent_path() / name).c_str());
  }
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
  // A link would otherwise be replaced by a file, its target left as it was.
  std::filesystem::path file = LinkTarget(path);
  std::filesystem::path folder = file.parent_path();
  if (auto error = MakeFolders(folder)) return error;
  RemoveLeftovers(file);
  // Beside the file, so that the rename stays on one file system.
  std::filesystem::path temporary;
  int raw = -1;
  for (int i = 0; i < kTemporaryNameTries && raw < 0; ++i) {
    std::string name = TemporaryPrefix(file);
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
  if (steps.rename(temporary.c_str(), file.c_str()) != 0) return fail("renaming: ", errno);
  // The rename itself on the disk. It has happened either way: a folder that
  // cannot be flushed (some file systems refuse) is no failure of the write.
  if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

MovedAside MoveFileAside(const std::filesystem::path& path, const std::string& suffix, int keep,
                         const FileSteps& steps) {
  // The copies there already: NAME.bad is the first, NAME.bad.N the later ones.
  std::string base = path.filename().string() + suffix;
  std::vector<long long> copies;
  for (const std::string& name : NamesBeside(path)) {
    if (name == base)
      copies.push_back(0);
    else if (name.rfind(base + ".", 0) == 0)
      if (std::optional<long long> n = Number(std::string_view(name).substr(base.size() + 1));
          n && *n > 0 && *n < std::numeric_limits<long long>::max())
        copies.push_back(*n);
  }
  std::sort(copies.begin(), copies.end());
  auto named = [&](long long n) {
    std::string name = path.string() + suffix;
    if (n) name += '.' + std::to_string(n);
    return name;
  };
  MovedAside moved;
  long long next = copies.empty() ? 0 : copies.back() + 1;
  // Never over a copy the listing missed.
  std::error_code error;
  while (std::filesystem::symlink_status(named(next), error).type() !=
         std::filesystem::file_type::not_found)
    ++next;
  moved.to = named(next);
  if (steps.rename(path.c_str(), moved.to.c_str()) != 0) {
    moved.error = "cannot move it to " + moved.to.string() + ": " + Why(errno);
    return moved;
  }
  copies.push_back(next);
  for (size_t i = 0; i + std::max(keep, 1) < copies.size(); ++i) {
    std::filesystem::path old = named(copies[i]);
    // A file, or a folder kept aside empty; never a folder's contents.
    if (std::filesystem::remove(old, error)) moved.dropped.push_back(old);
  }
  return moved;
}

FileLock::FileLock(const std::filesystem::path& path) {
  std::filesystem::path lock = path.parent_path() / Hidden(path, ".lock");
  error_ = MakeFolders(path.parent_path());
  if (error_) return;
  fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  int result = fd_ < 0 ? -1 : ::flock(fd_, LOCK_EX);
  while (result != 0 && errno == EINTR) result = ::flock(fd_, LOCK_EX);
  if (result != 0) error_ = "cannot lock " + lock.string() + ": " + Why(errno);
}

FileLock::~FileLock() {
  // Closing releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kv
