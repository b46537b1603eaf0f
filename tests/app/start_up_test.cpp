// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Start-up with the assets present, partly missing, or only as loose files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game_fixture.h"
#include "resources/asset_loader.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Runs the game's start-up against asset folders in different states and checks what it reports.
// LooseAssets copies the assets named here out of the test archive into a temporary folder, less
// the ones a case leaves out. The fixture's Start, or a test that needs the game afterwards, then
// starts a Game on that folder. Results are read from the start-up's return value, from the
// notices and caption left on the platform, and from the loaded stars.
const char* const kRequired[] = {"BREAKER.wav", "SHIP.wav",      "HITFAST1.wav",  "HITFAST1ALL.wav",
                                 "HORSE.wav",   "CUESTICK1.3ds", "Yale_BSC.stars"};

// Fills dir with loose copies of the required assets, minus some.
fs::path LooseAssets(const fs::path& dir, const std::vector<std::string>& leaveOut) {
  AssetLoader archive(DefaultArchivePassword(), {}, KV_TEST_ASSET_DIR);
  for (const char* name : kRequired) {
    if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
    std::unique_ptr<MemoryStream> s = archive.LoadStream(name);
    // A null stream fails the test here, and the next line skips it so that the remaining assets
    // are still copied.
    EXPECT_TRUE(s) << name;
    if (!s) continue;
    // The unnamed stream closes at the end of the statement, so each file is complete before a
    // game reads it.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(s->Data().data()), s->Size());
  }
  return dir;
}

struct StartUp : ::testing::Test {
  // Outlives the Game that Start creates and destroys, so its notices and caption can still be
  // read afterwards. Notices add up over several starts in one test.
  HeadlessPlatform platform;
  bool Start(const fs::path& dir) {
    Options o;
    o.assetDir = dir.string();
    Game game(platform, o);
    bool ok = game.StartUp();
    if (ok) {
      EXPECT_GT(game.scenery.stars.size(), 9000u);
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
  const test::TempFolder dir("kv-loose");
  EXPECT_TRUE(Start(LooseAssets(dir.path(), {})));
}

// The count comes first, alone on its line, as the game has always shown it;
// then the names and where they were looked for.
TEST_F(StartUp, MissingRequiredAssetsAreCountedNamedAndEndStartUp) {
  const std::string all =
      "BREAKER.wav, SHIP.wav, HITFAST1.wav, HITFAST1ALL.wav, HORSE.wav, CUESTICK1.3ds, "
      "Yale_BSC.stars";
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& empty)> make;  // given an empty folder
    std::string message;  // after "Looked for in the archive DIR/Files.zip"
  };
  const Case cases[] = {
      {"two left out",
       [](const fs::path& empty) {
         // Named in the opposite order to the expected message, which shows that the report does
         // not follow the order given here.
         return LooseAssets(empty, {"Yale_BSC.stars", "HORSE.wav"});
       },
       "2\nMissing or damaged: HORSE.wav, Yale_BSC.stars\nLooked for in the archive DIR/Files.zip "
       "(not there) and loose files in DIR"},
      {"no such folder", [](const fs::path& empty) { return empty / "no such folder"; },
       "7\nMissing or damaged: " + all +
           "\nLooked for in the archive DIR/Files.zip (not there) and loose files in DIR (not "
           "there)"},
      {"the archive is a folder",
       [](const fs::path& empty) {
         fs::create_directory(empty / "Files.zip");
         return empty;
       },
       "7\nMissing or damaged: " + all +
           "\nLooked for in the archive DIR/Files.zip (not a file) and loose files in DIR"},
      {"a loose sample is a FIFO",
       [](const fs::path& empty) {
         // The sample is left out first because mkfifo fails on a name that exists. Opening a FIFO
         // to read normally waits for a writer, and none comes here, so start-up must report it
         // without waiting.
         fs::path dir = LooseAssets(empty, {"BREAKER.wav"});
         EXPECT_EQ(mkfifo((dir / "BREAKER.wav").c_str(), 0600), 0);
         return dir;
       },
       "1\nMissing or damaged: BREAKER.wav\nLooked for in the archive DIR/Files.zip (not there) "
       "and loose files in DIR"},
      {"a loose sample is a dangling link",
       [](const fs::path& empty) {
         fs::path dir = LooseAssets(empty, {"SHIP.wav"});
         // The target is never created, so the name is in the folder but leads to no file.
         fs::create_symlink(dir / "nothing.wav", dir / "SHIP.wav");
         return dir;
       },
       "1\nMissing or damaged: SHIP.wav\nLooked for in the archive DIR/Files.zip (not there) and "
       "loose files in DIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder("kv-loose");
    const fs::path dir = c.make(folder.path());
    // The platform is shared by all the cases, so each one checks for exactly one notice more than
    // before.
    const size_t before = platform.Notices().size();
    EXPECT_FALSE(Start(dir));
    std::string expected = c.message;
    // Every search begins at the front again, so the loop ends only if the folder's own path does
    // not contain DIR.
    for (size_t at; (at = expected.find("DIR")) != std::string::npos;)
      expected.replace(at, 3, dir.string());
    ASSERT_EQ(platform.Notices().size(), before + 1);
    EXPECT_EQ(platform.Notices().back(), expected);
    EXPECT_NE(platform.Caption(), "Kolvesh3D");
  }
}

TEST_F(StartUp, AnOversizedStarCatalogueIsCutToWhatASkyHolds) {
  const test::TempFolder folder("kv-loose");
  const fs::path dir = LooseAssets(folder.path(), {});
  {
    // The inner block closes the stream, so the added records are on disk before the game starts.
    std::ofstream stars(dir / "Yale_BSC.stars", std::ios::binary | std::ios::app);
    // The explicit length keeps the zero bytes, where a plain C string would end at the first one.
    const std::string record("\x10\x27\x00\x00\x32\x28", kStarRecordSize);  // ra 100, dec 0
    // Added after the real catalogue, a full sky's worth of records puts the total over the limit.
    for (size_t i = 0; i < kMaxStars; ++i) stars << record;
  }
  testing::internal::CaptureStderr();
  Options o;
  o.assetDir = dir.string();
  // Built here and not through Start, because the star lists are examined after start-up.
  Game game(platform, o);
  EXPECT_TRUE(game.StartUp());
  EXPECT_EQ(game.scenery.stars.size(), kMaxStars);
  EXPECT_EQ(game.scene.sky.stars.size(), kMaxStars);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Yale_BSC.stars: the sky holds 20000 stars; the "),
            std::string::npos);
}

}  // namespace
}  // namespace kv
