// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/asset_loader.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Drives AssetLoader with real archives and loose files in a temporary folder that each test gets
// afresh. WriteArchive builds archives with libzip, the patch functions and byte flips damage
// them, and the answer to a request shows whether it came from the archive, from a loose file or
// from nowhere, because the texts or colours differ. Tests with a table of cases set up the folder
// for each case and then make a new loader, since a loader remembers an archive it could not open.
const std::string kPassword = "tide-and-moon";
const std::string kOtherPassword = "not-the-password";

// Name and bytes are enough for an ordinary entry: the defaults compress it and encrypt it with
// AES-256 under the password the loader is given. Tests override later fields in this order, as in
// {name, bytes, ZIP_EM_NONE}.
struct Entry {
  std::string name;  // path inside the archive; a trailing '/' makes a folder
  std::string bytes;
  zip_uint16_t encryption = ZIP_EM_AES_256;
  zip_int32_t compression = ZIP_CM_DEFLATE;
  std::string password = kPassword;
  bool dosFolderAttribute = false;
};

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

struct Discard {
  void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, Discard>;

// Writes a new archive over whatever is at path. A failed ASSERT returns from this function only,
// which is why it is void, and the handle then discards the unfinished archive; the calling test
// goes on with the failure recorded.
void WriteArchive(const fs::path& path, const std::vector<Entry>& entries) {
  int error = 0;
  ZipHandle handle(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  ASSERT_NE(handle, nullptr) << error;
  zip_t* za = handle.get();
  for (const Entry& e : entries) {
    if (e.name.ends_with('/')) {
      ASSERT_GE(zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    // The source only points at the entry's bytes (the 0 tells libzip not to free them) and they
    // are read during zip_close, so entries must live until then.
    zip_source_t* source = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(za, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << zip_strerror(za);
    const auto i = static_cast<zip_uint64_t>(index);
    ASSERT_EQ(zip_set_file_compression(za, i, e.compression, 0), 0);
    if (e.encryption != ZIP_EM_NONE) {
      ASSERT_EQ(zip_file_set_encryption(za, i, e.encryption, e.password.c_str()), 0);
    }
    if (e.dosFolderAttribute) {
      // Marks the entry as a folder by its DOS attribute alone, its name having no trailing '/'.
      ASSERT_EQ(zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_DOS, 0x10), 0);
    }
  }
  // The data is compressed, encrypted and written here. If that fails the archive is still open,
  // so the handle keeps it and discards it.
  ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
  handle.release();  // zip_close freed it
}

// Solid pictures: which source a picture came from shows in its colour.
using Rgb = std::array<uint8_t, 3>;
// Every channel differs by at least 20 between the two, more than the 8 that Near allows, so they
// cannot be mistaken for each other even after JPEG loss.
constexpr Rgb kArchiveColour{200, 40, 30}, kLooseColour{20, 60, 220};
constexpr int kSide = 16;

std::string EncodedPicture(const std::string& ext, Rgb colour) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < kSide * kSide; ++i) rgb.insert(rgb.end(), colour.begin(), colour.end());
  std::string out;
  // stb may hand over a picture in several pieces, so each call appends; without captures the
  // lambda converts to the plain function pointer stb takes.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), size_t(size));
  };
  const void* px = rgb.data();
  if (ext == "bmp") stbi_write_bmp_to_func(append, &out, kSide, kSide, 3, px);
  if (ext == "tga") stbi_write_tga_to_func(append, &out, kSide, kSide, 3, px);
  if (ext == "png") stbi_write_png_to_func(append, &out, kSide, kSide, 3, px, kSide * 3);
  if (ext == "jpg") stbi_write_jpg_to_func(append, &out, kSide, kSide, 3, px, 95);
  return out;
}

Rgb Colour(const Picture& p) { return {p.pixels[0], p.pixels[1], p.pixels[2]}; }

bool Near(Rgb a, Rgb b) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > 8) return false;
  return true;
}

// A fresh asset directory per test; the loader is pointed at it as the game
// points its own at the current directory.
class ZipLoaderTest : public testing::Test {
 protected:
  fs::path ArchivePath() const { return dir_ / AssetLoader::ArchiveName; }
  void Archive(const std::vector<Entry>& entries) { WriteArchive(ArchivePath(), entries); }
  void Loose(const std::string& name, const std::string& bytes) {
    test::WriteFileContents(dir_ / name, bytes);
  }
  AssetLoader Loader(const std::string& password = kPassword) {
    return AssetLoader(
        password, [this] { ++beeps_; }, dir_);
  }
  // Absent and empty stay apart: no stream gives nullopt, an entry of no bytes gives an empty
  // string. A stream must also be handed out at its start.
  std::optional<std::string> Stream(AssetLoader& loader, const std::string& name) {
    std::unique_ptr<MemoryStream> s = loader.LoadStream(name);
    if (!s) return std::nullopt;
    EXPECT_EQ(s->Position(), 0u);
    return Text(s->Data());
  }

  // Declared before dir_, which is initialised from it: members are initialised in the order of
  // declaration.
  test::TempFolder folder_{"kv-zip"};
  fs::path dir_ = folder_.path();
  int beeps_ = 0;
};

// The first file entry whose bare name matches settles the lookup, whatever folder it is in and
// even if it cannot be read: in the case of the unreadable match the second moon.bmp is good, yet
// nothing comes back.
TEST_F(ZipLoaderTest, FindsTheFirstFileEntryByBareNameFoldingAsciiCaseOnly) {
  Entry unreadable{"a/moon.bmp", "first"};
  unreadable.password = kOtherPassword;
  Entry folderByAttribute{"moon.bmp", ""};
  folderByAttribute.dosFolderAttribute = true;
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::string request;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"ASCII letters fold", {{"moon.bmp", "A"}}, "MOON.BMP", "A"},
      {"Cyrillic letters do not fold", {{"луна.bmp", "A"}}, "ЛУНА.bmp", std::nullopt},
      {"Cyrillic of the same case matches", {{"луна.bmp", "A"}}, "луна.bmp", "A"},
      {"entry inside folders", {{"pics/", ""}, {"pics/sky/moon.bmp", "A"}}, "moon.bmp", "A"},
      {"first of two in archive order",
       {{"a/moon.bmp", "1"}, {"b/MOON.bmp", "2"}},
       "moon.bmp",
       "1"},
      {"an unreadable first match hides a later one",
       {unreadable, {"b/moon.bmp", "second"}},
       "moon.bmp",
       std::nullopt},
      {"folder entries are skipped",
       {{"moon.bmp/", ""}, folderByAttribute, {"x/moon.bmp", "file"}},
       "moon.bmp",
       "file"},
      {"no such entry", {{"sun.bmp", "A"}}, "moon.bmp", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Archive(c.entries);
    AssetLoader loader = Loader();
    EXPECT_EQ(Stream(loader, c.request), c.found);
  }
}

// Only partly compressible, so damage lands in real data.
std::string Noise(size_t size) {
  std::string out;
  // A generator with 32-bit wraparound, so every run gets the same bytes. Every third one is 'k',
  // the others are the top byte of x: i = 0 gives 'k', then x = 1103527590 gives 65, 'A'.
  for (uint32_t i = 0, x = 1; i < size; ++i, x = x * 1103515245 + 12345)
    out.push_back(i % 3 ? char(x >> 24) : 'k');
  return out;
}

TEST_F(ZipLoaderTest, StreamHoldsTheWholeEntryForEveryMethod) {
  const std::string big = Noise(300000);  // larger than one read chunk
  struct Case {
    const char* what;
    zip_uint16_t encryption;
    zip_int32_t compression;
    std::string bytes;
  };
  const Case cases[] = {
      {"AES-256 deflate", ZIP_EM_AES_256, ZIP_CM_DEFLATE, big},
      {"AES-128 bzip2", ZIP_EM_AES_128, ZIP_CM_BZIP2, big},
      {"PKWARE stored", ZIP_EM_TRAD_PKWARE, ZIP_CM_STORE, big},
      {"PKWARE deflate", ZIP_EM_TRAD_PKWARE, ZIP_CM_DEFLATE, big},
      {"unencrypted deflate", ZIP_EM_NONE, ZIP_CM_DEFLATE, big},
      {"empty entry", ZIP_EM_AES_256, ZIP_CM_DEFLATE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Archive({{"Yale_BSC.stars", c.bytes, c.encryption, c.compression}});
    AssetLoader loader = Loader();
    for (int request = 0; request < 2; ++request) {  // each request reads it again
      const std::optional<std::string> got = Stream(loader, "Yale_BSC.stars");
      ASSERT_TRUE(got);
      EXPECT_EQ(got->size(), c.bytes.size());
      EXPECT_TRUE(*got == c.bytes) << "bytes differ";  // not printed: too long
    }
  }
}

TEST_F(ZipLoaderTest, LooseFilesStandInWhenTheArchiveCannotSupply) {
  Loose("HORSE.wav", "loose horse");
  struct Case {
    const char* what;
    std::vector<Entry> entries;  // empty: no archive at all
    std::optional<std::string> horse;
  };
  const Case cases[] = {
      {"no archive", {}, "loose horse"},
      {"entry absent", {{"SHIP.wav", "ship"}}, "loose horse"},
      {"AES entry under another password",
       {{"HORSE.wav", "archived", ZIP_EM_AES_256, ZIP_CM_DEFLATE, kOtherPassword}},
       "loose horse"},
      {"PKWARE entry under another password",
       {{"HORSE.wav", "archived", ZIP_EM_TRAD_PKWARE, ZIP_CM_DEFLATE, kOtherPassword}},
       "loose horse"},
      {"archive has it: the loose file is not read", {{"horse.WAV", "archived"}}, "archived"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so the previous archive goes first; otherwise a case without
    // entries would find it.
    fs::remove(ArchivePath());
    if (!c.entries.empty()) Archive(c.entries);
    AssetLoader loader = Loader();
    EXPECT_EQ(Stream(loader, "HORSE.wav"), c.horse);
    EXPECT_EQ(Stream(loader, "BREAKER.wav"), std::nullopt) << "absent everywhere";
  }
}

// A wrong traditional password passes the one-byte header check about once
// in 256 tries; the entry must then fail later (inflate or CRC) and count as
// absent rather than hand out garbage.
TEST_F(ZipLoaderTest, WrongPkwarePasswordPassingTheHeaderCheckStillMeansAbsent) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of the catalogue\n";
  // Deflated data can already fail to inflate under the wrong key, while stored bytes decrypt to
  // garbage of the right length that only the CRC gives away.
  for (zip_int32_t compression : {ZIP_CM_DEFLATE, ZIP_CM_STORE}) {
    SCOPED_TRACE(compression);
    Archive({{"Yale_BSC.stars", text, ZIP_EM_TRAD_PKWARE, compression}});
    std::optional<std::string> sneaky;
    int error = 0;
    ZipHandle za(zip_open(ArchivePath().c_str(), ZIP_RDONLY, &error));
    ASSERT_NE(za, nullptr);
    // Tries passwords against this very archive until one gets past the header check; closing the
    // file unread keeps inflate and CRC out of it. At 1 in 256 a try, the chance that all 5000
    // fail is about 3 in a billion.
    for (int i = 0; i < 5000 && !sneaky; ++i) {
      const std::string guess = "wrong-" + std::to_string(i);
      if (zip_file_t* f = zip_fopen_index_encrypted(za.get(), 0, 0, guess.c_str())) {
        zip_fclose(f);
        sneaky = guess;
      }
    }
    ASSERT_TRUE(sneaky) << "no wrong password passed the header check";

    Loose("Yale_BSC.stars", "loose stars");
    AssetLoader loader = Loader(*sneaky);
    EXPECT_EQ(Stream(loader, "Yale_BSC.stars"), "loose stars");
  }
}

// Little-endian field of the first central directory record.
struct CentralField {
  size_t offset, bytes;
};
constexpr CentralField kCentralFlags{8, 2}, kCentralCompressedSize{20, 4},
    kCentralUncompressedSize{24, 4};
constexpr uint32_t kStrongEncryptionFlags = 0x41;  // encrypted, with the unsupported strong method

// Overwrites the field in the first record found, lowest byte first: 50 << 20 is 0x03200000 and
// goes in as 00 00 20 03. The archive comes by value, so the caller's copy stays as it was;
// without a record the failure is noted and the bytes return unchanged.
std::string PatchCentral(std::string archive, CentralField field, uint32_t value) {
  const size_t at = archive.find("PK\x01\x02");
  if (at == std::string::npos) ADD_FAILURE() << "no central directory";
  for (size_t i = 0; at != std::string::npos && i < field.bytes; ++i)
    archive[at + field.offset + i] = char(value >> (8 * i));
  return archive;
}

// Three sound archives are the raw material: AES deflate, PKWARE stored and unencrypted deflate,
// each written to the same path and read back. The cases then put damaged versions of them, or
// plain junk, in that place.
TEST_F(ZipLoaderTest, DamagedArchivesFallBackToLooseFilesWithoutCrashing) {
  const std::string content = Noise(5000);
  Archive({{"data.bin", content}});
  const std::string good = test::FileContents(ArchivePath());
  Archive({{"data.bin", content, ZIP_EM_TRAD_PKWARE, ZIP_CM_STORE}});
  const std::string stored = test::FileContents(ArchivePath());
  Archive({{"data.bin", content, ZIP_EM_NONE}});
  const std::string plain = test::FileContents(ArchivePath());
  const auto patched = [](const std::string& a, uint32_t size) {
    return PatchCentral(a, kCentralUncompressedSize, size);
  };
  const auto flipped = [](std::string a, size_t at) {
    a[at] = char(a[at] ^ 0x55);
    return a;
  };
  struct Case {
    const char* what;
    std::string archive;
  };
  // The sizes in the directory are only claims: 5000 bytes are declared as 50 MB, 60 MB, nearly 4
  // GB or 4990 bytes. 0xFFFFFFF0 stays below 0xFFFFFFFF, which in a zip means that the real size
  // is in a ZIP64 field.
  const Case cases[] = {
      {"empty file", ""},
      {"garbage", std::string(4000, '\x5a')},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"end record cut", good.substr(0, good.size() - 10)},
      {"encrypted data damaged", flipped(good, 1000)},
      {"stored data damaged (CRC)", flipped(stored, 100)},
      {"declares 4 GB", patched(good, 0xFFFFFFF0u)},
      {"declares 50 MB", patched(stored, 50u << 20)},
      // Sizes lying together, so the compressed size gives no bound either.
      {"declares 60 MB compressed to 60 MB",
       PatchCentral(patched(plain, 60u << 20), kCentralCompressedSize, 60u << 20)},
      {"declares fewer bytes than it has", patched(stored, uint32_t(content.size()) - 10)},
      {"unsupported encryption method", PatchCentral(plain, kCentralFlags, kStrongEncryptionFlags)},
  };
  Loose("data.bin", "loose");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFileContents(ArchivePath(), c.archive);
    AssetLoader loader = Loader();
    EXPECT_EQ(Stream(loader, "data.bin"), "loose");
  }
}

TEST_F(ZipLoaderTest, AnArchiveThatFailedToOpenIsNotTriedAgain) {
  Loose("data.bin", "loose");
  test::WriteFileContents(ArchivePath(), "not an archive");
  AssetLoader loader = Loader();
  EXPECT_EQ(Stream(loader, "data.bin"), "loose");
  // A good archive now lies there, but this loader has already failed to open one and stays with
  // loose files; only a new loader reads it.
  Archive({{"data.bin", "archived"}});
  EXPECT_EQ(Stream(loader, "data.bin"), "loose");
  AssetLoader fresh = Loader();
  EXPECT_EQ(Stream(fresh, "data.bin"), "archived");
}

// The record of the n-th central directory entry, patched.
std::string PatchNthCentral(std::string archive, size_t n, CentralField field, uint32_t value) {
  size_t at = archive.find("PK\x01\x02");
  // n counts from 0. Each search starts 4 bytes on, past the signature just found, or it would
  // find the same record again.
  for (size_t i = 0; i < n && at != std::string::npos; ++i) at = archive.find("PK\x01\x02", at + 4);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no central directory record " << n;
    return archive;
  }
  // PatchCentral changes the first record it finds, so it is given only the part that starts at
  // record n.
  return archive.substr(0, at) + PatchCentral(archive.substr(at), field, value);
}

TEST_F(ZipLoaderTest, ABadCentralDirectoryRecordCostsOnlyItsEntry) {
  Archive({{"a.bin", "first", ZIP_EM_NONE},
           {"b.bin", "second", ZIP_EM_AES_256},
           {"c.bin", "third", ZIP_EM_NONE, ZIP_CM_STORE}});
  const std::string good = test::FileContents(ArchivePath());
  constexpr CentralField kCentralSignature{0, 4}, kCentralDataOffset{42, 4};
  const std::string record = "is left out: its central-directory record gives ffffffff as its ";
  struct Case {
    const char* what;
    std::string archive;
    std::set<std::string> leftOut;
    std::string said;
  };
  // In the first three cases one field becomes ffffffff with no ZIP64 field behind it, so only
  // that entry is lost. Records simply follow one another, so with the second signature broken the
  // third cannot be reached either and two entries are lost.
  const Case cases[] = {
      {"compressed size ffffffff",
       PatchNthCentral(good, 1, kCentralCompressedSize, 0xFFFFFFFF),
       {"b.bin"},
       "entry \"b.bin\" " + record +
           "compressed size but holds no ZIP64 field with the real one\n"},
      {"size ffffffff",
       PatchNthCentral(good, 0, kCentralUncompressedSize, 0xFFFFFFFF),
       {"a.bin"},
       "entry \"a.bin\" " + record + "size"},
      {"data offset ffffffff",
       PatchNthCentral(good, 2, kCentralDataOffset, 0xFFFFFFFF),
       {"c.bin"},
       "entry \"c.bin\" " + record + "data offset"},
      {"the directory broken from the second record on",
       PatchNthCentral(good, 1, kCentralSignature, 0x12345678),
       {"b.bin", "c.bin"},
       "central-directory records 2 to 3 cannot be read, so their entries are left out\n"},
  };
  const std::map<std::string, std::string> all = {
      {"a.bin", "first"}, {"b.bin", "second"}, {"c.bin", "third"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFileContents(ArchivePath(), c.archive);
    AssetLoader loader = Loader();
    // Capturing starts after the loader is made, so the message has to come while streams are
    // asked for. Only EXPECT is used until the capture ends: an ASSERT would return and leave it
    // on.
    testing::internal::CaptureStderr();
    for (const auto& [name, bytes] : all)
      EXPECT_EQ(Stream(loader, name),
                c.leftOut.contains(name) ? std::nullopt : std::optional(bytes))
          << name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("the rest is used (" + std::to_string(3 - c.leftOut.size()) + " entries)"),
              std::string::npos)
        << said;
    EXPECT_EQ(loader.Whereabouts().find("cannot be opened"), std::string::npos);
  }
}

TEST_F(ZipLoaderTest, LooseThingsThatAreNotFilesAreNamedAndNeverOpened) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string said;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "loose file is not a regular file but a FIFO"},
      {"dangling link", [](const fs::path& p) { fs::create_symlink("/nonexistent/x.wav", p); },
       "loose file is a link to nothing (/nonexistent/x.wav)"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); },
       "loose file is not a regular file but a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the last case made, be it FIFO, link or folder; a leftover would get in the way
    // of the next one. A link is removed itself, not its target.
    fs::remove_all(dir_ / "BREAKER.wav");
    c.make(dir_ / "BREAKER.wav");
    AssetLoader loader = Loader();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Stream(loader, "BREAKER.wav"), std::nullopt);  // a FIFO opened would hang here
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "asset \"BREAKER.wav\": " + c.said + "\n");
  }
}

TEST_F(ZipLoaderTest, WhereaboutsSayWhyTheArchiveAndFolderGaveNothing) {
  struct Case {
    const char* what;
    std::function<void()> make;
    fs::path folder;
    std::string archiveState, folderState;
  };
  const fs::path gone = dir_ / "gone";
  const Case cases[] = {
      {"no folder", [] {}, gone, " (not there)", " (not there)"},
      {"no archive", [] {}, dir_, " (not there)", ""},
      {"archive is a folder", [this] { fs::create_directory(ArchivePath()); }, dir_,
       " (not a file)", ""},
      {"archive cannot be opened",
       [this] { test::WriteFileContents(ArchivePath(), "not an archive"); }, dir_,
       " (cannot be opened: Not a zip archive)", ""},
      {"archive opens",
       [this] {
         Archive({{"a.bin", "A"}});
       },
       dir_, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ArchivePath());
    c.make();
    AssetLoader loader(kPassword, {}, c.folder);
    testing::internal::CaptureStderr();
    // The request is there for its effect: the archive has been tried by the time Whereabouts is
    // asked. Its result and messages are dropped.
    Stream(loader, "a.bin");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader.Whereabouts(), "the archive " + (c.folder / "Files.zip").string() +
                                        c.archiveState + " and loose files in " +
                                        c.folder.string() + c.folderState);
  }
}

TEST_F(ZipLoaderTest, OnlyPlainFileNamesAreLookedUp) {
  fs::create_directory(dir_ / "sub");
  Loose("sub/inner.bin", "inner");
  // This file really exists beside the test's folder, under a name taken from that folder to avoid
  // clashes. So nullopt for the "../" name means that the name was refused, not that nothing was
  // there; the same holds for sub/inner.bin.
  const std::string outside = dir_.filename().string() + "-outside.bin";
  test::WriteFileContents(dir_.parent_path() / outside, "outside");
  AssetLoader loader = Loader();
  for (const std::string& name :
       std::vector<std::string>{"sub/inner.bin", "../" + outside, "sub\\inner.bin", "..", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Stream(loader, name), std::nullopt);
  }
  fs::remove(dir_.parent_path() / outside);
}

TEST_F(ZipLoaderTest, PicturesDecodeFromTheArchiveByExtensionElseFromLooseFiles) {
  struct Case {
    const char* what;
    std::string entry, request;
    std::string entryFormat, looseFormat;  // "" for none
    bool beep;
    std::optional<Rgb> colour;  // nullopt: no picture
  };
  // The extension decides, not the data: the png, jpeg and bare entries hold sound pictures, yet
  // bring a beep and a turn to the loose file. A damaged bmp goes to the loose file without a
  // beep. In the bare case the loose file is a sound bmp too, but its name has no extension, so no
  // picture comes.
  const Case cases[] = {
      {"bmp", "moon.bmp", "MOON.BMP", "bmp", "bmp", false, kArchiveColour},
      {"tga", "leaf.tga", "leaf.TGA", "tga", "", false, kArchiveColour},
      {"jpg", "pics/bark.jpg", "bark.jpg", "jpg", "", false, kArchiveColour},
      {"png entry: beep, loose png", "icon.png", "icon.png", "png", "png", true, kLooseColour},
      {"jpeg entry: beep, loose jpeg", "ban.jpeg", "ban.jpeg", "jpg", "jpg", true, kLooseColour},
      {"no extension: beep, loose unreadable", "pic", "pic", "bmp", "bmp", true, std::nullopt},
      {"damaged entry: loose file", "moon.bmp", "moon.bmp", "damaged", "bmp", false, kLooseColour},
      {"damaged entry and loose file", "moon.bmp", "moon.bmp", "damaged", "damaged", false,
       std::nullopt},
      {"entry absent, no loose file", "sun.bmp", "moon.bmp", "bmp", "", false, std::nullopt},
  };
  // Keeps the 54-byte header and 46 of the 768 pixel bytes, so the data starts as a bmp but ends
  // too soon.
  const std::string damagedBmp = EncodedPicture("bmp", kArchiveColour).substr(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases ask for moon.bmp; without this the last one, which wants no loose file, would
    // find the one written just before.
    fs::remove(dir_ / c.request);
    const std::string entry =
        c.entryFormat == "damaged" ? damagedBmp : EncodedPicture(c.entryFormat, kArchiveColour);
    Archive({{c.entry, entry}});
    if (c.looseFormat == "damaged") Loose(c.request, damagedBmp);
    if (c.looseFormat.size() > 0 && c.looseFormat != "damaged")
      Loose(c.request, EncodedPicture(c.looseFormat, kLooseColour));
    beeps_ = 0;
    AssetLoader loader = Loader();
    // Marker contents, which a failed load must leave untouched.
    Picture picture{1, 1, {9, 9, 9, 9}};
    EXPECT_EQ(loader.LoadPicture(c.request, picture), c.colour.has_value());
    EXPECT_EQ(beeps_, c.beep ? 1 : 0);
    if (c.colour) {
      EXPECT_EQ(picture.width, kSide);
      EXPECT_TRUE(Near(Colour(picture), *c.colour));
    } else {
      EXPECT_EQ(picture.pixels, (Bytes{9, 9, 9, 9})) << "left as it was";
    }
  }
}

// The hook answers only if the name is cue.jpg in any ASCII case, there is a picture to fill and
// the file can be found. isGenerateAssert goes in true and is cleared just when a picture was
// supplied; in the other cases the picture keeps its width of 1.
TEST_F(ZipLoaderTest, CueTextureHookSuppliesOnlyCueJpg) {
  struct Case {
    const char* what;
    std::string textureName;
    bool withPicture, cueExists;
    bool supplied;
  };
  const Case cases[] = {
      {"cue.jpg", "cue.jpg", true, true, true},
      {"any ASCII case", "CUE.Jpg", true, true, true},
      {"another texture", "wood.jpg", true, true, false},
      {"no picture to fill", "cue.jpg", false, true, false},
      {"cue.jpg nowhere", "cue.jpg", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(ArchivePath());
    if (c.cueExists) Archive({{"cue.jpg", EncodedPicture("jpg", kArchiveColour)}});
    AssetLoader loader = Loader();
    Picture picture{1, 1, {9, 9, 9, 9}};
    bool isGenerateAssert = true;
    EXPECT_EQ(loader.LoadMissingTexture(c.textureName, c.withPicture ? &picture : nullptr,
                                        isGenerateAssert),
              c.supplied);
    EXPECT_EQ(isGenerateAssert, !c.supplied);
    EXPECT_EQ(picture.width, c.supplied ? kSide : 1);
  }
}

}  // namespace
}  // namespace kv
