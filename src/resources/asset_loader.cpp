// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/asset_loader.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCueTexture = "cue.jpg";

// Deflate cannot expand data more than about 1032 times, so a larger declared
// size is not believed up front: the buffer starts at what the compressed
// bytes can plausibly give and grows only as real data arrives.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr size_t kReadChunk = size_t{64} << 10;

// External attributes: the MS-DOS directory bit in the low byte, and the Unix
// file type in the high half when the entry was made on Unix.
constexpr uint32_t kDosDirectory = 0x10;
constexpr uint32_t kUnixTypeMask = 0170000, kUnixDirectory = 0040000;

void Report(std::string_view name, std::string_view what) {
  std::fprintf(stderr, "asset \"%.*s\": %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(what.size()), what.data());
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A-Z fold: names are compared as bytes otherwise, like the archive's
// own tools do on the system the assets were packed on.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// Some Windows tools write '\' between folders.
std::string_view BareName(std::string_view entryName) {
  const size_t slash = entryName.find_last_of("/\\");
  return slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
}

bool IsFolder(zip* archive, zip_uint64_t index, std::string_view entryName) {
  if (!entryName.empty() && (entryName.back() == '/' || entryName.back() == '\\')) return true;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixTypeMask) == kUnixDirectory)
    return true;
  return (attributes & kDosDirectory) != 0;
}

// Asset names are plain file names; anything that could reach outside the
// asset directory is refused rather than looked up.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

const char* TypeName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "of an unknown kind";
  }
}

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Reads exactly the entry at `index`. Any doubt about the data (wrong
// password, read error, CRC mismatch, a length other than declared) makes it
// absent, so the caller falls back to the loose file.
std::optional<std::vector<uint8_t>> ExtractEntry(zip* archive, zip_uint64_t index,
                                                 const zip_stat_t& stat,
                                                 const std::string& password, uint64_t archiveBytes,
                                                 std::string_view name) {
  if (!(stat.valid & ZIP_STAT_SIZE)) {
    Report(name, "archive entry without a size; trying the loose file");
    return std::nullopt;
  }
  const uint64_t size = stat.size;
  if (size > AssetLoader::kMaxAssetBytes) {
    Report(name, "archive entry declares " + std::to_string(size) +
                     " bytes, more than any asset may have; trying the loose file");
    return std::nullopt;
  }
  // Refused before opening: libzip would refuse too, but leaks on the way.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
      !zip_encryption_method_supported(stat.encryption_method, 0)) {
    Report(name, "archive entry uses an encryption method we cannot read; trying the loose file");
    return std::nullopt;
  }
  if ((stat.valid & ZIP_STAT_COMP_METHOD) &&
      !zip_compression_method_supported(stat.comp_method, 0)) {
    Report(name, "archive entry uses a compression method we cannot read; trying the loose file");
    return std::nullopt;
  }
  std::unique_ptr<zip_file_t, FileCloser> file(
      zip_fopen_index_encrypted(archive, index, 0, password.empty() ? nullptr : password.c_str()));
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive));
    Report(name, code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD
                     ? std::string("the archive password does not open this entry; trying the "
                                   "loose file")
                     : std::string("archive entry cannot be opened (") + zip_strerror(archive) +
                           "); trying the loose file");
    zip_error_clear(archive);
    return std::nullopt;
  }

  uint64_t plausible = archiveBytes;
  if (stat.valid & ZIP_STAT_COMP_SIZE) plausible = std::min(plausible, stat.comp_size);
  const bool stored = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
  plausible = std::max<uint64_t>(plausible, 1) * (stored ? 1 : kMaxInflateRatio);
  std::vector<uint8_t> bytes;
  bytes.reserve(std::min(size, plausible) + 1);
  // Reads one byte past the declared end: reaching the end is where libzip
  // checks the CRC, and any data beyond it means the declared size is false.
  uint64_t got = 0;
  zip_int64_t n = 0;
  while (got <= size) {
    const uint64_t want = std::min<uint64_t>(kReadChunk, size + 1 - got);
    if (got + want > bytes.capacity())  // grow by doubling, never past the declared size
      bytes.reserve(std::min(size + 1, std::max(got + want, uint64_t{bytes.capacity()} * 2)));
    bytes.resize(got + want);
    n = zip_fread(file.get(), bytes.data() + got, want);
    if (n <= 0) break;
    got += static_cast<uint64_t>(n);
  }
  if (n < 0) {
    Report(name, std::string("archive entry is damaged or the password is wrong (") +
                     zip_file_strerror(file.get()) + "); trying the loose file");
    return std::nullopt;
  }
  if (got != size) {
    Report(name, "archive entry holds " + std::string(got > size ? "more" : "fewer") +
                     " bytes than its declared " + std::to_string(size) +
                     "; trying the loose file");
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

AssetLoader::AssetLoader(std::string password, std::function<void()> beep,
                       std::filesystem::path directory)
    : password_(std::move(password)), beep_(std::move(beep)), directory_(std::move(directory)) {}

AssetLoader::~AssetLoader() = default;

zip* AssetLoader::Archive() {
  const fs::path path = directory_ / ArchiveName;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  if (archive_) return archive_.get();
  if (archiveFailed_) return nullptr;

  const uintmax_t fileBytes = fs::file_size(path, ec);
  int code = 0;
  archive_.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!archive_) {
    // One bad directory record must not cost every other entry.
    std::vector<LeftOutEntry> leftOut;
    archive_ = OpenWithoutBadEntries(path, leftOut);
    for (const LeftOutEntry& e : leftOut)
      if (e.name.empty())
        std::fprintf(stderr, "asset archive %s: %s\n", path.c_str(), e.reason.c_str());
      else
        std::fprintf(stderr, "asset archive %s: entry \"%s\" is left out: %s\n", path.c_str(),
                     e.name.c_str(), e.reason.c_str());
    if (archive_)
      std::fprintf(stderr, "asset archive %s: the rest is used (%lld entries)\n", path.c_str(),
                   static_cast<long long>(zip_get_num_entries(archive_.get(), 0)));
  }
  if (!archive_) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    archiveError_ = std::string("cannot be opened: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    std::fprintf(stderr, "asset archive %s %s; only loose files are used\n", path.c_str(),
                 archiveError_.c_str());
    archiveFailed_ = true;
    return nullptr;
  }
  archiveBytes_ = ec ? 0 : fileBytes;
  return archive_.get();
}

std::optional<std::vector<uint8_t>> AssetLoader::FindEntry(const std::string& name) {
  zip* archive = Archive();
  if (!archive) return std::nullopt;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Raw names: compared as the bytes stored, with no code-page guessing.
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME) || !stat.name)
      continue;
    const std::string_view entryName = stat.name;
    if (IsFolder(archive, index, entryName) || !EqualsAsciiNoCase(BareName(entryName), name))
      continue;
    // The first match decides: a later entry of the same bare name is never
    // used instead, even when this one cannot be read.
    return ExtractEntry(archive, index, stat, password_, archiveBytes_, name);
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> AssetLoader::ReadLooseFile(const std::string& name) {
  const fs::path path = directory_ / name;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) {
    // Absent is the usual case, told of by whoever needed the asset; a link
    // to nothing is a mistake worth naming.
    if (fs::is_symlink(fs::symlink_status(path, ec)))
      Report(name, "loose file is a link to nothing (" + fs::read_symlink(path, ec).string() + ")");
    return std::nullopt;
  }
  if (ec) {
    Report(name, "loose file cannot be looked at (" + ec.message() + ")");
    return std::nullopt;
  }
  // Never opened otherwise: reading a FIFO or a device could wait for ever.
  if (status.type() != fs::file_type::regular) {
    Report(name, std::string("loose file is not a regular file but ") + TypeName(status.type()));
    return std::nullopt;
  }
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    Report(name, "loose file cannot be read (" + ec.message() + ")");
    return std::nullopt;
  }
  if (size > kMaxAssetBytes) {
    Report(name, "loose file is larger than any asset may be");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in || static_cast<uintmax_t>(in.gcount()) != size) {
    Report(name, "loose file cannot be read");
    return std::nullopt;
  }
  return bytes;
}

bool AssetLoader::DecodeArchivePicture(const std::string& name, const std::vector<uint8_t>& bytes,
                                      Picture& picture) {
  // Only these three are decoded from the archive (the assets' own formats);
  // "jpeg", "png" and the rest are left to the loose file.
  const std::string ext = LowerExtension(name);
  std::optional<PictureFormat> format;
  if (ext == "bmp") format = PictureFormat::Bmp;
  if (ext == "tga") format = PictureFormat::Tga;
  if (ext == "jpg") format = PictureFormat::Jpeg;
  if (!format) {
    if (beep_) beep_();
    Report(name, "archive pictures must be bmp, tga or jpg; trying the loose file");
    return false;
  }
  std::string why;
  if (DecodePicture(*format, bytes, picture, why)) return true;
  Report(name, "archive entry: " + why + "; trying the loose file");
  return false;
}

std::unique_ptr<MemoryStream> AssetLoader::LoadStream(const std::string& name) {
  if (!IsPlainFileName(name)) {
    Report(name, "not a plain file name");
    return nullptr;
  }
  std::optional<std::vector<uint8_t>> bytes = FindEntry(name);
  if (!bytes) bytes = ReadLooseFile(name);
  if (!bytes) return nullptr;
  return std::make_unique<MemoryStream>(std::move(*bytes));
}

bool AssetLoader::LoadPicture(const std::string& name, Picture& picture) {
  if (!IsPlainFileName(name)) {
    Report(name, "not a plain file name");
    return false;
  }
  if (std::optional<std::vector<uint8_t>> entry = FindEntry(name))
    if (DecodeArchivePicture(name, *entry, picture)) return true;
  std::optional<std::vector<uint8_t>> loose = ReadLooseFile(name);
  if (!loose) return false;
  std::string why;
  if (ReadPicture(name, *loose, picture, why)) return true;
  Report(name, "loose file: " + why);
  return false;
}

std::string AssetLoader::Whereabouts() {
  std::error_code ec;
  fs::path folder = fs::absolute(directory_, ec);
  if (ec) folder = directory_;
  folder = folder.lexically_normal();
  if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
  const fs::path archive = folder / ArchiveName;
  auto why = [](const fs::path& p, fs::file_type wanted) -> std::string {
    std::error_code e;
    const fs::file_status st = fs::status(p, e);
    if (st.type() == fs::file_type::not_found) return " (not there)";
    if (e) return " (" + e.message() + ")";
    if (st.type() != wanted)
      return std::string(" (") +
             (wanted == fs::file_type::regular ? "not a file" : "not a folder") + ")";
    return "";
  };
  std::string archiveState = why(archive, fs::file_type::regular);
  if (archiveState.empty() && archiveFailed_) archiveState = " (" + archiveError_ + ")";
  std::string folderState = why(folder, fs::file_type::directory);
  if (folderState.empty()) {
    // A folder that cannot be read hides every loose file.
    const fs::directory_iterator listing(folder, ec);
    if (ec) folderState = " (" + ec.message() + ")";
  }
  return "the archive " + archive.string() + archiveState + " and loose files in " +
         folder.string() + folderState;
}

bool AssetLoader::LoadMissingTexture(const std::string& textureFileName, Picture* picture,
                                      bool& isGenerateAssert) {
  if (!picture || !EqualsAsciiNoCase(textureFileName, kCueTexture)) return false;
  Picture loaded;
  if (!LoadPicture(std::string(kCueTexture), loaded)) return false;
  *picture = std::move(loaded);
  isGenerateAssert = false;
  return true;
}

}  // namespace kv
