// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// kolvesh3d-assets: builds every asset of the game and packs them into the
// password-protected archive "Files.zip" the game reads.
//
//   kolvesh3d-assets --out DIR/Files.zip [--data DIR] [--password TEXT] [--list]
//   kolvesh3d-assets --derive PACKAGES [--data DIR]
//   kolvesh3d-assets --icon FILE.png [--icon-size N]
//
// --data is the source tree's data/assets: the star list and the two trimmed
// recordings, derived once from Debian packages and kept with their licences.
// --derive remakes those files from the packages as scripts/fetch-asset-data.sh
// unpacks them.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "asset.h"
#include "cue_model.h"
#include "icon.h"
#include "pack.h"
#include "pictures.h"
#include "resources/archive_password.h"
#include "sounds.h"
#include "sounds_recorded.h"
#include "stars.h"

namespace kv::assets {
namespace {

namespace fs = std::filesystem;

// In the unpacked Debian packages the data are derived from.
constexpr const char* kBrightStars = "usr/share/xplanet/stars/BSC";
constexpr const char* kStarColours = "usr/share/kstars/stars.dat";
constexpr const char* kSoundCatalogue = "usr/share/games/openttd/baseset/opensfx/opensfx.cat";
// In the source tree's data folder.
constexpr const char* kStarList = "stars.txt";

constexpr const char* kSounds = "sounds";
constexpr const char* kPictures = "pictures";

constexpr const char* kOwnWork = "made by kolvesh3d-assets from code; Kolvesh3D's own licence";
constexpr const char* kStarSource =
    "Bright Star Catalogue, 5th revised ed. (Hoffleit & Warren 1991; public domain), positions "
    "and V from Debian's xplanet (stars/BSC, package GPL-2+); B-V from the Hipparcos and Tycho "
    "catalogues (public domain) via Debian's kstars-data (stars.dat, (C) 2003 Jason Harris, GPL)";

// The recorded sounds: the catalogue entry each is cut from, and its credit.
struct Recording {
  const char* title;  // in the sound catalogue
  const char* name;   // in the archive and in the data folder
  const char* source;
};
constexpr Recording kRecordings[] = {
    {"Ship horn", "SHIP.wav",
     "OpenSFX 1.0.3 \"Ship horn\" (Debian's openttd-opensfx): original \"ship2_bergen.aif\" by "
     "Leon Milo (CC BY 3.0), edited by Wuzzy; trimmed and normalised; CC BY-SA 3.0"},
    {"Horse", "HORSE.wav",
     "OpenSFX 1.0.3 \"Horse\" (Debian's openttd-opensfx): original \"20060419.horse.neigh.wav\" "
     "by dobroide (CC BY 3.0), edited by Wuzzy; trimmed and normalised; CC BY-SA 3.0"},
};

std::vector<uint8_t> ReadData(const fs::path& dataDir, const char* relative) {
  const fs::path path = dataDir / relative;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error(path.string() +
                             ": cannot be read (is --data the source tree's data/assets?)");
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error(path.string() + ": read error");
  return bytes;
}

// The full catalogues give 9096 stars, 99% of them with a colour; far less
// means a cut or wrong data file, which would still make a valid but poorer sky.
void CheckStarData(const StarCatalogue& stars) {
  constexpr size_t kMinStars = 9000;
  constexpr double kMinColouredShare = 0.95;
  if (stars.stars < kMinStars)
    throw std::runtime_error(std::string(kBrightStars) + ": only " + std::to_string(stars.stars) +
                             " stars; the Bright Star Catalogue has over 9000");
  if (static_cast<double>(stars.coloured) < kMinColouredShare * static_cast<double>(stars.stars))
    throw std::runtime_error(std::string(kStarColours) + ": colours for only " +
                             std::to_string(stars.coloured) + " of " + std::to_string(stars.stars) +
                             " stars; is the file complete?");
}

std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

const Recording& FindRecording(const char* name) {
  for (const Recording& r : kRecordings)
    if (std::string_view(r.name) == name) return r;
  throw std::logic_error(std::string("no recording ") + name);
}

Asset RecordedSound(const fs::path& dataDir, const char* name) {
  return {name, kSounds, Compression::Deflate, ReadData(dataDir, name), FindRecording(name).source};
}

// Remakes the data folder's files from the unpacked Debian packages.
void Derive(const fs::path& packages, const fs::path& dataDir) {
  const auto catalogueBytes = ReadData(packages, kSoundCatalogue);
  const auto catalogue = ReadSoundCatalogue(catalogueBytes);
  const auto stars = JoinStarCatalogues(AsText(ReadData(packages, kBrightStars)),
                                        AsText(ReadData(packages, kStarColours)));
  CheckStarData(EncodeStars(stars));
  fs::create_directories(dataDir);
  const std::string list = FormatStarList(stars);
  WriteFileAtomically(dataDir / kStarList, std::vector<uint8_t>(list.begin(), list.end()));
  for (const Recording& r : kRecordings)
    WriteFileAtomically(dataDir / r.name,
                        PrepareRecording(FindCatalogueSound(catalogue, r.title).wav));
  std::printf("%s: %zu stars, %zu recordings written\n", dataDir.c_str(), stars.size(),
              std::size(kRecordings));
}

// In the order the game asks for them. Start-up unpacks every one, and deflate
// unpacks them several times faster than bzip2, whose archive is less than a
// tenth smaller: all are deflated but the small click, kept in bzip2 so that
// the shipped archive still uses both methods the game reads.
std::vector<Asset> GameAssets(const fs::path& dataDir) {
  const auto stars = EncodeStars(ParseStarList(AsText(ReadData(dataDir, kStarList))));
  CheckStarData(stars);

  std::vector<Asset> assets;
  assets.push_back({"BREAKER.wav", kSounds, Compression::Deflate, MakeSurfLoopWav(),
                    std::string(kOwnWork) + " (filtered noise)"});
  assets.push_back(RecordedSound(dataDir, "SHIP.wav"));
  assets.push_back({"HITFAST1.wav", kSounds, Compression::Bzip2, MakePuckClickWav(), kOwnWork});
  assets.push_back(
      {"HITFAST1ALL.wav", kSounds, Compression::Deflate, MakeMenSetOutWav(), kOwnWork});
  assets.push_back(RecordedSound(dataDir, "HORSE.wav"));
  assets.push_back({"074.jpg", kPictures, Compression::Deflate, MakeBanner074Jpg(), kOwnWork});
  assets.push_back({"074_en.jpg", kPictures, Compression::Deflate, MakeBanner074EnJpg(), kOwnWork});
  assets.push_back(
      {"maple_multi.tga", kPictures, Compression::Deflate, MakeMapleMultiTga(), kOwnWork});
  assets.push_back({"zbark_016.jpg", kPictures, Compression::Deflate, MakeBarkJpg(), kOwnWork});
  assets.push_back({"moon.bmp", kPictures, Compression::Deflate, MakeMoonBmp(), kOwnWork});
  assets.push_back({"water2.jpg", kPictures, Compression::Deflate, MakeWaterJpg(), kOwnWork});
  assets.push_back({"CUESTICK1.3ds", "", Compression::Deflate, MakeCueStick3ds(), kOwnWork});
  assets.push_back(
      {"ds_kork_size31.bmp", kPictures, Compression::Deflate, MakeGlyphSheetBmp(), kOwnWork});
  assets.push_back({"Yale_BSC.stars", "", Compression::Deflate, stars.bytes,
                    kStarSource + (" - " + std::to_string(stars.stars) + " stars, " +
                                   std::to_string(stars.coloured) + " with a measured colour")});
  assets.push_back({"cue.jpg", kPictures, Compression::Deflate, MakeCueJpg(), kOwnWork});
  assets.push_back(
      {"irva01.jpg", kPictures, Compression::Deflate, MakeVictoryIrva01Jpg(), kOwnWork});
  return assets;
}

void PrintList(const std::vector<Asset>& assets) {
  for (const Asset& a : assets)
    std::printf("%-20s %-9s %9zu  %s\n", a.name.c_str(), a.folder.empty() ? "/" : a.folder.c_str(),
                a.bytes.size(), a.source.c_str());
}

std::string ChosenPassword(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv(kPasswordEnvironment); env && *env) return env;
  return DefaultArchivePassword();
}

int Run(int argc, char** argv) {
  CLI::App app{"Builds the game's assets and packs them into its archive.", "kolvesh3d-assets"};
  std::string out, data = "data/assets", password;
  std::string icon, derive;
  int iconSize = 256;
  bool list = false;
  app.add_option("--out", out, "archive to write, e.g. build/Files.zip");
  app.add_option("--data", data, "the source tree's data/assets: star list and recordings")
      ->capture_default_str();
  app.add_option("--derive", derive,
                 "remake the --data files from Debian packages unpacked in this directory "
                 "(scripts/fetch-asset-data.sh)");
  app.add_option("--password", password,
                 std::string("archive password (default: $") + kPasswordEnvironment +
                     ", else the game's built-in one)");
  app.add_flag("--list", list, "print every asset: name, folder, size, source and licence");
  app.add_option("--icon", icon, "write the desktop icon (PNG) instead of the archive");
  app.add_option("--icon-size", iconSize, "icon width and height in pixels")
      ->check(CLI::Range(16, 1024))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
    if (out.empty() && !list && icon.empty() && derive.empty()) throw CLI::RequiredError("--out");
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!icon.empty()) {
    WriteIconPng(icon, iconSize);
    return EXIT_SUCCESS;
  }

  if (!derive.empty()) {
    Derive(derive, data);
    if (out.empty() && !list) return EXIT_SUCCESS;
  }

  const auto start = std::chrono::steady_clock::now();
  const std::vector<Asset> assets = GameAssets(data);
  if (list) PrintList(assets);
  if (out.empty()) return EXIT_SUCCESS;

  const Encryption encryption = StrongestEncryption();
  const PackedArchive archive = PackArchive(assets, ChosenPassword(password), encryption);
  WriteFileAtomically(out, archive.bytes);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%s: %zu assets, %zu bytes, %s, built in %.1f s\n", out.c_str(), assets.size(),
              archive.bytes.size(), EncryptionName(encryption), took.count());
  if (!archive.reproducible)
    std::fprintf(stderr,
                 "kolvesh3d-assets: warning: libzip chose its own salts; another build of the "
                 "same assets will not give the same bytes\n");
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace kv::assets

int main(int argc, char** argv) {
  try {
    return kv::assets::Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kolvesh3d-assets: %s\n", e.what());
    return EXIT_FAILURE;
  }
}
