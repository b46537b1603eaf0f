// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The asset builder: the archive it writes (run as the game's build runs it,
// twice) and the parts whose mistakes would not show in that archive.
//
// Built only into kv_assets_tests (tests/tools/CMakeLists.txt), which defines
// KV_ASSETS_TOOL; the glob of the game's unit tests sees this file too, and
// there it must compile to nothing.
#ifdef KV_ASSETS_TOOL
#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cue_model.h"
#include "resources/archive_password.h"
#include "sounds_recorded.h"
#include "stars.h"
#include "support/child_process.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"
#include "wav_writer.h"

namespace kv::assets {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Checks the asset builder from outside and from inside. The BuiltArchive tests share the results
// of two runs of the tool, made once in SetUpTestSuite: both archives as raw bytes, and the first
// one's decrypted entries in a map by bare file name. From that map the star, sound and cue model
// tests take their input. The other tests run the tool on a folder without data or call the star,
// sound and WAV functions directly on small handmade inputs. Small little-endian helpers read and
// patch the binary formats byte by byte.
Bytes ReadFile(const fs::path& path) {
  const std::string bytes = test::FileContents(path);
  return Bytes(bytes.begin(), bytes.end());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  test::WriteFileContents(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// The top byte is widened to unsigned before its shift: as a promoted int, a byte of 128 or more
// would be shifted into the sign bit. Nothing checks the range, so the caller must keep at + 3
// inside b.
uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// Overwrites four bytes in place and does not grow b, so the field must already exist.
void PutLe32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The arguments pass through the shell, so the caller quotes its paths. The tool's output is
// dropped and its exit status alone comes back.
int RunTool(const std::string& args) {
  const std::string command = std::string("'") + KV_ASSETS_TOOL + "' " + args + " >/dev/null 2>&1";
  return test::ExitStatus(std::system(command.c_str()));
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The archives are opened for reading, so there are no changes for a zip_close to write.
struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The handle reads straight from the vector's memory without owning it, so bytes must outlive the
// result. ZIP_CHECKCONS adds libzip's stricter consistency checks; an archive that fails them
// gives a null pointer.
std::unique_ptr<zip_t, ZipDiscard> OpenZip(const Bytes& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  // A successful open takes over the source; after a failed one it still belongs to this function
  // and has to be freed here.
  if (!z && source) zip_source_free(source);
  zip_error_fini(&error);
  return std::unique_ptr<zip_t, ZipDiscard>(z);
}

// An entry's bytes, or nothing when the password does not open it.
std::optional<Bytes> Extract(zip_t* z, zip_uint64_t index, const std::string& password) {
  zip_stat_t st;
  if (zip_stat_index(z, index, 0, &st) != 0) return std::nullopt;
  std::unique_ptr<zip_file_t, FileClose> f(
      zip_fopen_index_encrypted(z, index, 0, password.c_str()));
  if (!f) return std::nullopt;
  Bytes bytes(st.size);
  // zip_fread returns -1 on an error and may return fewer bytes than asked; both count as failure,
  // so a partly filled buffer is not handed on.
  if (zip_fread(f.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
    return std::nullopt;
  return bytes;
}

// For a name without a folder rfind gives npos, and npos + 1 wraps to 0, so the name comes back
// whole; "a/b/moon.bmp" gives "moon.bmp".
std::string BareName(const std::string& entry) { return entry.substr(entry.rfind('/') + 1); }

// Built once for all the archive's tests: the game's build, run twice.
class BuiltArchive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test::TempFolder>("kv-assets-test");
    const std::string data = std::string(" --data '") + KV_ASSET_DATA_DIR + "'";
    for (const char* name : {"first.zip", "second.zip"})
      ASSERT_EQ(RunTool("--out " + Quoted(*dir_ / name) + data), 0) << "the builder failed";
    first_ = ReadFile(*dir_ / "first.zip");
    second_ = ReadFile(*dir_ / "second.zip");
    // The first archive alone is unpacked, the second being there for the byte comparison. The
    // handle reads from first_, which must not change while z lives.
    auto z = OpenZip(first_);
    ASSERT_TRUE(z) << "the archive does not open";
    for (zip_int64_t i = 0; i < zip_get_num_entries(z.get(), 0); ++i) {
      const std::string name = zip_get_name(z.get(), i, 0);
      // A trailing slash marks a folder entry, which has no contents to decrypt.
      if (name.ends_with('/')) continue;
      auto bytes = Extract(z.get(), i, DefaultArchivePassword());
      ASSERT_TRUE(bytes) << name << " does not open with the default password";
      // Without its folder a name may clash with another, and the later entry would replace the
      // earlier one here; the multiset in the first test is what notices that.
      entries_[BareName(name)] = std::move(*bytes);
    }
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // Throwing makes a missing asset fail the test under its own name, where an empty result would
  // show up as some confusing format error.
  const Bytes& Entry(const std::string& name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) throw std::runtime_error(name + " is not in the archive");
    return it->second;
  }

  // Static because gtest makes a new fixture object for each test, while the archives are built
  // once for the suite.
  static inline std::unique_ptr<test::TempFolder> dir_;
  static inline Bytes first_, second_;
  static inline std::map<std::string, Bytes> entries_;
};

TEST_F(BuiltArchive, HoldsEveryAssetTheGameAsksForEncryptedInFolders) {
  const std::set<std::string> wanted = {
      "BREAKER.wav",    "SHIP.wav",   "HITFAST1.wav",    "HITFAST1ALL.wav",
      "HORSE.wav",      "074.jpg",    "maple_multi.tga", "zbark_016.jpg",
      "moon.bmp",       "water2.jpg", "CUESTICK1.3ds",   "ds_kork_size31.bmp",
      "Yale_BSC.stars", "cue.jpg",    "irva01.jpg",      "074_en.jpg"};
  auto z = OpenZip(first_);
  // A multiset keeps duplicates, so comparing its size with the wanted set's reveals one name
  // stored in two folders.
  std::multiset<std::string> names;
  std::set<zip_uint16_t> methods;
  std::set<time_t> mtimes;
  bool inFolder = false;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z.get(), 0); ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z.get(), i, 0, &st), 0);
    const std::string name = st.name;
    // Taken before folders are skipped, so folder entries must carry the same time too.
    mtimes.insert(st.mtime);
    if (name.ends_with('/')) continue;
    names.insert(BareName(name));
    inFolder |= name.find('/') != std::string::npos;
    methods.insert(st.comp_method);
    EXPECT_NE(st.encryption_method, ZIP_EM_NONE) << name;
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), wanted);
  EXPECT_EQ(names.size(), wanted.size()) << "a name occurs twice";
  EXPECT_TRUE(inFolder);
  // At least one entry must use each method; which one uses which is left open.
  EXPECT_TRUE(methods.count(ZIP_CM_DEFLATE) && methods.count(ZIP_CM_BZIP2));
  EXPECT_EQ(mtimes.size(), 1u) << "every entry carries the same fixed time";

  // The password is real: another one opens nothing.
  for (zip_int64_t i = 0; i < zip_get_num_entries(z.get(), 0); ++i) {
    if (std::string(zip_get_name(z.get(), i, 0)).ends_with('/')) continue;
    EXPECT_FALSE(Extract(z.get(), i, "not the password")) << zip_get_name(z.get(), i, 0);
  }
}

TEST_F(BuiltArchive, TwoBuildsGiveTheSameBytes) {
  // Two empty archives would compare equal and prove nothing, so this comes first.
  ASSERT_FALSE(first_.empty());
  EXPECT_TRUE(first_ == second_);
}

TEST_F(BuiltArchive, StarCatalogueHoldsTheBrightSkyInItsColours) {
  // A record starts with right ascension and declination in hundredths of a degree, 16-bit
  // little-endian, the declination signed. Byte 4 is the colour code and byte 5 the magnitude in
  // tenths, so the limit of 80 below means magnitude 8.0.
  const Bytes& stars = Entry("Yale_BSC.stars");
  ASSERT_EQ(stars.size() % kStarRecordSize, 0u);
  const size_t count = stars.size() / kStarRecordSize;
  EXPECT_GT(count, 9000u);
  EXPECT_LT(count, 9200u);
  for (size_t i = 0; i < count; ++i) {
    ASSERT_LT(Le16(stars, i * kStarRecordSize), 36000) << i;
    ASSERT_LE(std::abs(static_cast<int16_t>(Le16(stars, i * kStarRecordSize + 2))), 9000) << i;
    ASSERT_LE(stars[i * kStarRecordSize + 5], 80) << "fainter than the catalogue goes: " << i;
  }
  // Well-known stars, by position: colour code ranges are those of the sky's
  // colour ramp (15-64 blue-white to white, 65-109 to pale yellow, 110-184 to
  // orange, 185 and up orange).
  struct Known {
    const char* name;
    double ra, dec;
    int magnitudeTenths, minCode, maxCode;
  };
  const Known known[] = {
      {"Sirius", 101.29, -16.72, 0, 40, 64},  // V -1.46 is stored as the brightest, 0
      {"Rigel", 78.63, -8.20, 1, 15, 64},        {"Spica", 201.30, -11.16, 10, 15, 40},
      {"Capella", 79.17, 46.00, 1, 110, 184},    {"Betelgeuse", 88.79, 7.41, 5, 185, 255},
      {"Antares", 247.35, -26.43, 10, 185, 255},
  };
  for (const Known& k : known) {
    size_t best = 0;
    double bestDistance = 1e9;
    for (size_t i = 0; i < count; ++i) {
      const double ra = Le16(stars, i * kStarRecordSize) / 100.0;
      const double dec = static_cast<int16_t>(Le16(stars, i * kStarRecordSize + 2)) / 100.0;
      // A degree of right ascension covers less sky away from the equator, so its difference is
      // scaled by the cosine of the declination: at 60 degrees, 1 degree counts as 0.5. The wrap
      // at 360 is not handled, which the listed stars, between 78 and 248 degrees, do not need.
      const double d =
          std::hypot((ra - k.ra) * std::cos(dec * std::numbers::pi / 180), dec - k.dec);
      if (d < bestDistance) best = i, bestDistance = d;
    }
    ASSERT_LT(bestDistance, 0.05) << k.name;
    const uint8_t* r = &stars[best * kStarRecordSize];
    EXPECT_NEAR(r[5], k.magnitudeTenths, 1) << k.name;
    EXPECT_GE(r[4], k.minCode) << k.name;
    EXPECT_LE(r[4], k.maxCode) << k.name;
  }
}

// Walks the file's chunks itself rather than trusting the builder's own reader.
TEST_F(BuiltArchive, SoundsAreConsistentRiffPcm) {
  for (const char* name :
       {"BREAKER.wav", "SHIP.wav", "HITFAST1.wav", "HITFAST1ALL.wav", "HORSE.wav"}) {
    SCOPED_TRACE(name);
    const Bytes& w = Entry(name);
    // 44 bytes are the RIFF header (12), a 16-byte "fmt " chunk with its header (24) and an empty
    // data chunk's header (8).
    ASSERT_GE(w.size(), 44u);
    ASSERT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the tag and the size field themselves, hence the 8.
    ASSERT_EQ(Le32(w, 4), w.size() - 8);
    ASSERT_EQ(std::memcmp(w.data() + 8, "WAVE", 4), 0);
    uint16_t blockAlign = 0;
    uint32_t rate = 0;
    size_t dataAt = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= w.size();) {
      const uint32_t size = Le32(w, at + 4);
      // Compared by subtraction, which the loop's condition keeps from going below zero. It also
      // guards the reads inside the chunk that follow.
      ASSERT_LE(size, w.size() - at - 8) << "chunk runs past the end";
      if (std::memcmp(&w[at], "fmt ", 4) == 0) {
        ASSERT_GE(size, 16u);
        EXPECT_EQ(Le16(w, at + 8), 1) << "PCM";
        EXPECT_EQ(Le16(w, at + 22), 16) << "bits";
        rate = Le32(w, at + 12);
        blockAlign = Le16(w, at + 20);
        // 16-bit samples take two bytes per channel: mono at 22050 Hz gives a block of 2 and a
        // byte rate of 44100.
        EXPECT_EQ(blockAlign, Le16(w, at + 10) * 2);
        EXPECT_EQ(Le32(w, at + 16), rate * blockAlign) << "byte rate";
      } else if (std::memcmp(&w[at], "data", 4) == 0) {
        dataAt = at + 8, dataSize = size;
      }
      // Chunks start at even offsets, and the padding byte is not counted in the size: a chunk of
      // 5 bytes moves on by 14.
      at += 8 + size + (size & 1);
    }
    // A file without a "fmt " chunk leaves rate at 0 and fails here, before the duration is
    // divided by it.
    ASSERT_TRUE(rate == 22050 || rate == 44100);
    ASSERT_EQ(blockAlign, 2) << "mono";
    ASSERT_GT(dataSize, 0u);
    ASSERT_EQ(dataSize % blockAlign, 0u);
    const double seconds = static_cast<double>(dataSize) / blockAlign / rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 15.0);

    std::vector<int> s(dataSize / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(Le16(w, dataAt + 2 * i));
    int peak = 0;
    std::vector<int> steps;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      if (i) steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 16000) << "normalised near full scale";
    // The surf is looped: the jump from its last sample into its first must look
    // like a step inside it (a cut between unrelated samples is mostly larger
    // than the median step), or every repeat clicks.
    if (std::string(name) == "BREAKER.wav") {
      // nth_element puts the median in its place without a full sort. It reorders steps, but s
      // keeps its order for the front and back samples.
      std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
      EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() / 2]);
    }
  }
}

TEST_F(BuiltArchive, CueModelReadsBackWithItsTexture) {
  const test::TempFolder dir("kv-assets-test");
  const fs::path path = dir / "CUESTICK1.3ds";
  // lib3ds loads by path, so the entry has to go back to disk first.
  WriteFile(path, Entry("CUESTICK1.3ds"));
  std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)> file(lib3ds_file_load(path.c_str()),
                                                          lib3ds_file_free);
  ASSERT_TRUE(file);
  std::set<std::string> materials;
  bool textured = false;
  for (Lib3dsMaterial* m = file->materials; m; m = m->next) {
    materials.insert(m->name);
    textured |= std::string(m->texture1_map.name) == "cue.jpg";
  }
  EXPECT_TRUE(textured);

  size_t faces = 0;
  double volume = 0, minZ = 1e9, maxZ = -1e9, maxRadius = 0;
  for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
    EXPECT_EQ(mesh->texels, mesh->points) << "every point has texture coordinates";
    for (Lib3dsDword i = 0; i < mesh->points; ++i) {
      const float* p = mesh->pointL[i].pos;
      minZ = std::min<double>(minZ, p[2]), maxZ = std::max<double>(maxZ, p[2]);
      maxRadius = std::max<double>(maxRadius, std::hypot(p[0], p[1]));
    }
    for (Lib3dsDword i = 0; i < mesh->faces; ++i, ++faces) {
      const Lib3dsFace& f = mesh->faceL[i];
      EXPECT_TRUE(materials.count(f.material)) << f.material;
      const float* a = mesh->pointL[f.points[0]].pos;
      const float* b = mesh->pointL[f.points[1]].pos;
      const float* c = mesh->pointL[f.points[2]].pos;
      // Adds the signed volume of the tetrahedron between this face and the origin, a . (b x c) /
      // 6; the unit points on x, y and z give 1/6. Over a closed mesh the parts outside cancel,
      // and faces wound the wrong way round subtract.
      volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0])) /
                6;
    }
  }
  EXPECT_GT(faces, 500u);
  // Tip forward (+z) just behind the origin, butt 30 units back, a slim round stick.
  EXPECT_NEAR(maxZ, kCueTipZ, 1e-4);
  EXPECT_NEAR(maxZ - minZ, kCueLength, 1e-3);
  EXPECT_LT(maxRadius, 0.6);
  // Counter-clockwise faces seen from outside enclose a positive volume, about
  // that of a 30-unit rod of radius 0.3.
  EXPECT_GT(volume, 6.0);
  // Such a rod holds pi * 0.09 * 30, about 8.5, so the limits leave room on both sides.
  EXPECT_LT(volume, 16.0);
}

TEST(AssetBuilder, FailedBuildLeavesTheOldArchive) {
  const test::TempFolder dir("kv-assets-test");
  const fs::path out = dir / "Files.zip";
  const Bytes old = {'o', 'l', 'd'};
  WriteFile(out, old);
  fs::create_directory(dir / "no-data");
  EXPECT_NE(RunTool("--out " + Quoted(out) + " --data " + Quoted(dir / "no-data")), 0);
  EXPECT_EQ(ReadFile(out), old);
  // The two entries are the old archive and the empty data folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
      << "a temporary file was left behind";
}

TEST(StarCatalogue, ColourCodesFollowTheSkysRampAndMagnitudesClamp) {
  // B-V at the ramp's knees lands on the knees' codes; the byte never wraps.
  const std::pair<double, int> colours[] = {{-0.35, 15}, {0.15, 65}, {0.60, 110},
                                            {1.35, 185}, {-0.9, 0},  {2.6, 255}};
  // The expected codes lie on 100 * B-V + 50, held between 0 and 255: 0.60 gives 110, -0.9 would
  // give -40 and becomes 0, 2.6 would give 310 and becomes 255.
  for (const auto& [bv, code] : colours) EXPECT_EQ(ColourCodeFromBv(bv), code) << bv;
  const std::pair<double, int> magnitudes[] = {
      {-1.46, 0}, {0.03, 0}, {3.6, 36}, {6.49, 65}, {30, 255}};
  // Tenths, rounded and then clamped: 6.49 is 64.9 and gives 65, 30 would be 300 and gives 255.
  for (const auto& [v, byte] : magnitudes) EXPECT_EQ(MagnitudeByte(v), byte) << v;
}

TEST(StarCatalogue, JoinsColoursByPositionAndBrightness) {
  // Dec, RA (hours), V.
  const std::string bright =
      "# comment\n"
      " 10.0000  6.0000  2.00 \"A\"\n"   // colour 1' away, V close: matched
      "-20.0000 12.0000  4.00 \"B\"\n"   // same place but 1.5 brighter: a different star
      "  5.0000 23.99999 5.00 \"C\"\n";  // RA rounds up to 360.00 = 0
  const std::string colours =
      "060000.00 +100100.0 +000000.0+000000.000000.0 02.1001.50K5 0\n"
      "120000.00 -200000.0 +000000.0+000000.000000.0 02.5000.80G0 0\n"
      "000000.10 +050000.0 +000000.0+000000.000000.0 05.10-0.20B5 0\n";
  const StarCatalogue c = MakeStarCatalogue(bright, colours);
  // Stars without a colour stay in the list. The third finds its colour across the wrap of right
  // ascension: 23.99999 hours and 0.1 seconds past 0 hours are neighbours in the sky.
  ASSERT_EQ(c.stars, 3u);
  EXPECT_EQ(c.coloured, 2u);
  // 6 hours are 90 degrees, 9000 hundredths or 0x2328, stored low byte first; -2000 is 0xf830 in
  // two's complement. Code 96 stands for a star whose colour is unknown.
  const Bytes expected = {
      0x28, 0x23, 0xe8, 0x03, 200, 20,  // RA 90.00, Dec 10.00, B-V 1.50, V 2.0
      0x50, 0x46, 0x30, 0xf8, 96,  40,  // RA 180.00, Dec -20.00, unknown colour, V 4.0
      0x00, 0x00, 0xf4, 0x01, 30,  50,  // RA 0.00 (wrapped), Dec 5.00, B-V -0.20, V 5.0
  };
  EXPECT_EQ(c.bytes, expected);
  // The source tree keeps the joined records as text: read back, they pack the same.
  EXPECT_EQ(EncodeStars(ParseStarList(FormatStarList(JoinStarCatalogues(bright, colours)))).bytes,
            expected);

  try {
    // The header counts as a line, so the bad right ascension "x" is on the third.
    MakeStarCatalogue("# header\n 10.0 6.0 2.0\n 11.0 x 3.0\n", colours);
    FAIL() << "a malformed line was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
}

TEST(StarCatalogue, StarListReadsBackExactlyAndNamesABadLine) {
  const std::vector<StarRecord> stars = {
      {0, -50, 6.49, std::nullopt}, {35999, 9000, -1.46, -0.35}, {12345, -9000, 0.03, 2.6}};
  const std::string text = FormatStarList(stars);
  // -50 hundredths is the awkward case: its whole part is 0 and has no sign of its own, so the
  // minus must be written separately. A dash stands for a missing colour.
  EXPECT_NE(text.find("\n0.00 -0.50 6.49 -\n"), std::string::npos) << text;
  EXPECT_EQ(ParseStarList(text), stars);
  // In turn: the colour column is missing, the right ascension is 360 where it must stay below,
  // and the colour is not a number.
  for (const char* bad : {"# stars\n1.00 2.00 3.00 -\n1.00 2.00 3.00\n",
                          "# stars\n1.00 2.00 3.00 -\n360.00 2.00 3.00 0.10\n",
                          "# stars\n1.00 2.00 3.00 -\n1.00 2.00 3.00 red\n"}) {
    try {
      ParseStarList(bad);
      // Unlike FAIL, this does not return, so the remaining bad lists are still tried.
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
}

TEST(SoundCatalogue, FindsRecordingsByTitleAndRefusesDamage) {
  const Bytes wav = EncodeWav({44100, {0, 1000, -1000, 0}});
  const std::string horse = "\"Horse\". By someone. License: CC0.";
  const std::string placeholder = "\"Unused\". A long description, longer than its entry.";
  // Table of two entries, then each entry: length-prefixed name, then its data.
  Bytes cat(16);
  const auto add = [&](const std::string& name, const Bytes& data, uint32_t size, size_t slot) {
    // The offset is the catalogue's size so far, so it must be taken before the entry is appended.
    // The first slot also has its offset's top bit set.
    PutLe32(cat, slot * 8, static_cast<uint32_t>(cat.size()) | (slot == 0 ? 0x80000000u : 0));
    PutLe32(cat, slot * 8 + 4, size);
    // The length counts the closing zero.
    cat.push_back(static_cast<uint8_t>(name.size() + 1));
    cat.insert(cat.end(), name.begin(), name.end());
    cat.push_back(0);
    cat.insert(cat.end(), data.begin(), data.end());
  };
  // The stated size of 10 is shorter than the description itself; the entry must still be listed,
  // with an empty recording.
  add(placeholder, {}, 10, 0);
  // The 2 covers the length byte and the closing zero.
  add(horse, wav, static_cast<uint32_t>(horse.size() + 2 + wav.size()), 1);

  const auto sounds = ReadSoundCatalogue(cat);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(sounds[0].wav.empty());
  const CatalogueSound& found = FindCatalogueSound(sounds, "Horse");
  EXPECT_EQ(found.description, horse);
  EXPECT_TRUE(std::equal(found.wav.begin(), found.wav.end(), wav.begin(), wav.end()));
  EXPECT_THROW(FindCatalogueSound(sounds, "Cow"), std::runtime_error);

  Bytes damaged = cat;
  // Byte 12 is the second slot's size field. An entry as long as the whole catalogue cannot fit,
  // as it starts after the table.
  PutLe32(damaged, 12, static_cast<uint32_t>(cat.size()));  // second entry runs past the end
  EXPECT_THROW(ReadSoundCatalogue(damaged), std::runtime_error);
  EXPECT_THROW(ReadSoundCatalogue(Bytes{1, 2, 3}), std::runtime_error);
}

TEST(Wav, ReadsRecordingsWithAnOverlongDataChunkAndRefusesOtherDamage) {
  Bytes wav = EncodeWav({22050, {1, 2, 3, 4, 5}});
  // In this 44-byte header the data size sits at byte 40. The true size is 10, and the decoder is
  // expected to stop at the file's end with all five samples.
  PutLe32(wav, 40, 1000);  // "data" claims more than the file holds
  const MonoPcm pcm = DecodeWav(wav);
  EXPECT_EQ(pcm.sampleRate, 22050u);
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1, 2, 3, 4, 5}));

  Bytes eightBit = EncodeWav({22050, {1}});
  // Byte 34 is the low byte of the bits per sample.
  eightBit[34] = 8;
  const Bytes empty = EncodeWav({22050, {}});
  // 36 bytes keep the RIFF header and the "fmt " chunk but cut off the data chunk's header.
  const Bytes noData(empty.begin(), empty.begin() + 36);
  for (const Bytes& bad : {Bytes{'R', 'I', 'F', 'F'}, eightBit, noData})
    EXPECT_THROW(DecodeWav(bad), std::runtime_error);
}

}  // namespace
}  // namespace kv::assets

#endif  // KV_ASSETS_TOOL
