// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Start-up with the assets present, partly missing, or only as loose files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "form_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const char* const kRequired[] = {"BREAKER.wav", "SHIP.wav",      "HITFAST1.wav",  "HITFAST1ALL.wav",
                                 "HORSE.wav",   "CUESTICK1.3ds", "Yale_BSC.stars"};

// A folder with loose copies of the required assets, minus some.
fs::path LooseAssets(std::initializer_list<std::string> leaveOut) {
  // The process id keeps parallel runs apart, and the count of omitted names keeps the tests
  // apart: {} ends in _0, two names in _2. Two lists of equal length would share a folder.
  fs::path dir = fs::temp_directory_path() /
                 ("kv_loose_" + std::to_string(::getpid()) + "_" + std::to_string(leaveOut.size()));
  // Leftovers from an aborted run with the same id could supply a file that is meant to be
  // missing.
  fs::remove_all(dir);
  fs::create_directories(dir);
  TZipLoader archive(DefaultArchivePassword(), {}, KV_TEST_ASSET_DIR);
  for (const char* name : kRequired) {
    if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
    std::unique_ptr<MemoryStream> s = archive.LoadStream(name);
    EXPECT_TRUE(s) << name;
    // EXPECT_TRUE does not leave the function, so a null stream must be skipped here.
    if (!s) continue;
    // The temporary stream closes at the end of this statement, so the file is written out before
    // start-up reads it.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(s->Data().data()), s->Size());
  }
  return dir;
}

struct StartUp : ::testing::Test {
  // Outlives the form, which is local to Start, so its notices and caption can be read afterwards.
  HeadlessPlatform platform;
  bool Start(const fs::path& dir) {
    Options o;
    o.assetDir = dir.string();
    TForm1 form(platform, o);
    bool ok = form.FormCreate();
    if (ok) {
      EXPECT_GT(form.stars.size(), 9000u);
    }
    return ok;
  }
};

TEST_F(StartUp, WithTheArchiveNothingIsMissing) {
  EXPECT_TRUE(Start(KV_TEST_ASSET_DIR));
  EXPECT_TRUE(platform.Notices().empty());
  EXPECT_EQ(platform.Caption(), "Kolvesh3D");
}

TEST_F(StartUp, LooseFilesStandInForTheArchive) {
  fs::path dir = LooseAssets({});
  EXPECT_TRUE(Start(dir));
  fs::remove_all(dir);
}

TEST_F(StartUp, MissingRequiredAssetsAreCountedAndEndStartUp) {
  fs::path dir = LooseAssets({"Yale_BSC.stars", "HORSE.wav"});
  EXPECT_FALSE(Start(dir));
  // A single notice carries the number of missing assets, here the two left out.
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{"2"});
  EXPECT_NE(platform.Caption(), "Kolvesh3D");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kv
