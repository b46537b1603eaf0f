// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pack.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <stdexcept>

namespace kv::assets {
namespace {

// ---- salts ----
//
// libzip draws each encrypted entry's salt (AES) or header (PKWARE) from
// zip_secure_random(), which it exports and calls through the symbol table, so
// the definition below takes its place in this program. While an archive is
// being packed it hands out a stream seeded by the assets themselves: the same
// assets give the same archive, and every entry of an archive still gets its
// own salt, which is all a salt has to be (it is stored in the clear). The
// password stays out of the seed, so the salts tell nothing about it. Outside
// packing it gives real random bytes, as libzip's own does.
struct SaltStream {
  bool armed = false;
  uint64_t state = 0;
  size_t draws = 0;
};
SaltStream gSalt;  // the builder packs on one thread

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

class ArmedSalts {
 public:
  explicit ArmedSalts(uint64_t seed) { gSalt = {true, seed, 0}; }
  ~ArmedSalts() { gSalt = {}; }
  ArmedSalts(const ArmedSalts&) = delete;
  ArmedSalts& operator=(const ArmedSalts&) = delete;
  size_t Draws() const { return gSalt.draws; }
};

uint64_t Fnv1a(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  return h;
}

uint64_t SeedOf(const std::vector<Asset>& assets) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const Asset& a : assets) {
    // Lengths first, so that shifting bytes between fields changes the seed.
    const uint64_t sizes[] = {a.name.size(), a.folder.size(), a.bytes.size(),
                              static_cast<uint64_t>(a.compression)};
    h = Fnv1a(h, sizes, sizeof sizes);
    h = Fnv1a(h, a.name.data(), a.name.size());
    h = Fnv1a(h, a.folder.data(), a.folder.size());
    h = Fnv1a(h, a.bytes.data(), a.bytes.size());
  }
  return h;
}

// ---- libzip helpers ----

struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
struct ErrorFini {
  void operator()(zip_error_t* e) const { zip_error_fini(e); }
};

[[noreturn]] void ZipFail(const std::string& what, zip_t* z) {
  throw std::runtime_error(what + ": " + zip_strerror(z));
}

// A time whose local broken-down form is fixed, so the DOS date and time libzip
// stores (from localtime) are the same in every time zone.
time_t FixedEntryTime() {
  std::tm tm{};
  tm.tm_year = 2012 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

zip_int32_t MethodOf(Compression c) {
  switch (c) {
    case Compression::Deflate: return ZIP_CM_DEFLATE;
    case Compression::Bzip2: return ZIP_CM_BZIP2;
    case Compression::Store: return ZIP_CM_STORE;
  }
  return ZIP_CM_DEFLATE;
}

constexpr zip_uint32_t kBestCompression = 9;

std::vector<uint8_t> ReadAll(zip_source_t* source) {
  zip_stat_t stat;
  if (zip_source_open(source) != 0 || zip_source_stat(source, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE))
    throw std::runtime_error("zip archive: cannot read the packed archive back from memory");
  std::vector<uint8_t> bytes(stat.size);
  const zip_int64_t n = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  if (n < 0 || static_cast<zip_uint64_t>(n) != stat.size)
    throw std::runtime_error("zip archive: short read of the packed archive");
  return bytes;
}

std::string EntryName(const Asset& a) {
  return a.folder.empty() ? a.name : a.folder + "/" + a.name;
}

}  // namespace

// libzip's hook, replaced; see SaltStream above.
extern "C" bool zip_secure_random(zip_uint8_t* buffer, zip_uint16_t length) {
  if (!gSalt.armed) {
    for (size_t got = 0; got < length;) {
      const ssize_t n = getrandom(buffer + got, length - got, 0);
      if (n < 0 && errno != EINTR) return false;
      if (n > 0) got += static_cast<size_t>(n);
    }
    return true;
  }
  ++gSalt.draws;
  for (zip_uint16_t i = 0; i < length; i += 8) {
    const uint64_t word = SplitMix(gSalt.state);
    std::memcpy(buffer + i, &word, std::min<size_t>(8, length - i));
  }
  return true;
}

Encryption StrongestEncryption() {
  return zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? Encryption::Aes256
                                                            : Encryption::TraditionalPkware;
}

const char* EncryptionName(Encryption e) {
  return e == Encryption::Aes256 ? "AES-256" : "traditional PKWARE";
}

PackedArchive PackArchive(const std::vector<Asset>& assets, const std::string& password,
                          Encryption encryption) {
  const zip_uint16_t method =
      encryption == Encryption::Aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
  if (!zip_encryption_method_supported(method, 1))
    throw std::runtime_error(std::string("zip archive: this libzip cannot write ") +
                             EncryptionName(encryption) + " encryption");
  if (password.empty()) throw std::runtime_error("zip archive: the password is empty");

  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_error_t, ErrorFini> errorGuard(&error);
  std::unique_ptr<zip_source_t, SourceFree> memory(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!memory) throw std::runtime_error(std::string("zip archive: ") + zip_error_strerror(&error));
  std::unique_ptr<zip_t, ZipDiscard> archive(
      zip_open_from_source(memory.get(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!archive) throw std::runtime_error(std::string("zip archive: ") + zip_error_strerror(&error));
  zip_source_keep(memory.get());  // the archive gives up its reference on closing

  const time_t mtime = FixedEntryTime();
  std::set<std::string> folders;
  std::set<std::string> names;
  for (const Asset& a : assets) {
    if (!names.insert(EntryName(a)).second)
      throw std::runtime_error("zip archive: two assets named " + EntryName(a));
    if (!a.folder.empty() && folders.insert(a.folder).second) {
      const zip_int64_t dir = zip_dir_add(archive.get(), a.folder.c_str(), ZIP_FL_ENC_UTF_8);
      if (dir < 0 || zip_file_set_mtime(archive.get(), dir, mtime, 0) != 0)
        ZipFail("zip archive: folder " + a.folder, archive.get());
    }
    zip_source_t* data = zip_source_buffer(archive.get(), a.bytes.data(), a.bytes.size(), 0);
    if (!data) ZipFail("zip archive: " + a.name, archive.get());
    const zip_int64_t index =
        zip_file_add(archive.get(), EntryName(a).c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);  // not taken over on failure
      ZipFail("zip archive: " + a.name, archive.get());
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), i, MethodOf(a.compression), kBestCompression) !=
            0 ||
        zip_file_set_encryption(archive.get(), i, method, password.c_str()) != 0 ||
        zip_file_set_mtime(archive.get(), i, mtime, 0) != 0)
      ZipFail("zip archive: " + a.name, archive.get());
  }

  PackedArchive packed;
  {
    ArmedSalts salts(SeedOf(assets));
    if (zip_close(archive.get()) != 0) ZipFail("zip archive: packing failed", archive.get());
    archive.release();  // closed and freed by zip_close
    packed.reproducible = salts.Draws() >= assets.size();
  }
  packed.bytes = ReadAll(memory.get());
  return packed;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  const auto fail = [&](const std::string& what) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(errno));
  };
  std::string temp = path.string() + ".tmp-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) fail("cannot create a temporary file beside it");
  // Removes the temporary file on every way out that does not rename it.
  struct Pending {
    std::string name;
    int fd;
    bool done = false;
    ~Pending() {
      if (fd >= 0) close(fd);
      if (!done) unlink(name.c_str());
    }
  } pending{temp, fd};

  for (size_t written = 0; written < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("write failed");
    written += static_cast<size_t>(n);
  }
  // mkstemp makes the file private; the archive is for everyone who runs the game.
  if (fchmod(fd, 0644) != 0 || fsync(fd) != 0) fail("write failed");
  pending.fd = -1;
  if (close(fd) != 0) fail("write failed");
  if (std::rename(temp.c_str(), path.c_str()) != 0) fail("cannot replace it");
  pending.done = true;
}

}  // namespace kv::assets
