// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The settings file: damaged ones give defaults for what cannot be read, one
// line on standard error, and are kept aside; the folder each run uses.
#include "app/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "app/options.h"
#include "app/player_files.h"
#include "app/script.h"
#include "support/file_contents.h"
#include "support/program_outcome.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct SettingsFile : ::testing::Test {
  fs::path file() const { return folder / "settings.json"; }
  test::TempFolder temp{"kv-settings"};
  fs::path folder = temp.path();
};

struct Damage {
  const char* name;
  std::optional<std::string> text;  // the file; none: a folder in its place
  Settings expected;
  bool unreadable = false;  // the file may not be opened (root reads anything: injected)
};

// {"ocean": false, KEY: [[...]]}, DEPTH deep counting the outer object; a
// KEY of "window/junk" puts the arrays inside the window's object.
std::string Nested(const std::string& key, int depth) {
  bool inWindow = key.rfind("window/", 0) == 0;
  int arrays = depth - (inWindow ? 2 : 1);
  std::string text = R"({"ocean": false, ")";
  text += inWindow ? R"(window": {"width": 800, ")" + key.substr(7) : key;
  text += "\": ";
  text += std::string(arrays, '[') + std::string(arrays, ']');
  text += inWindow ? "}}" : "}";
  return text;
}

Settings With(const std::function<void(Settings&)>& change) {
  Settings s;
  change(s);
  return s;
}

TEST_F(SettingsFile, DamagedFilesGiveDefaultsOneLineAndAreKeptAside) {
  const Damage cases[] = {
      {"bad JSON", R"({"ocean": false,)", Settings{}},
      {"not an object", "[false]", Settings{}},
      {"wrong types",
       R"({"ocean": "no", "tree": false, "window": [640], "language": 1, "opponent": 2})",
       With([](Settings& s) { s.tree = false; })},
      {"out of range",
       R"({"stars": false, "window": {"width": 10, "height": 600, "x": 99999, "y": 7},
           "language": "de", "opponent": "chess"})",
       With([](Settings& s) {
         s.stars = false;
         s.height = 600;
         s.y = 7;
       })},
      {"a folder in its place", std::nullopt, Settings{}},
      {"no permission", R"({"ocean": false})", Settings{}, true},
      // Read whole, these brought the next write down: refused whole.
      {"nested one level too deep", Nested("junk", kMaxPlayerFileDepth + 1), Settings{}},
      {"NUL bytes after the JSON", std::string(R"({"ocean": false})") + std::string(3, '\0'),
       Settings{}},
      {"nested 100,000 deep", Nested("junk", 100000), Settings{}},
      {"nested 100,000 deep in the window", Nested("window/junk", 100000), Settings{}},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (d.text)
      test::WriteFileContents(file(), *d.text);
    else
      fs::create_directories(file() / "inside");
    FileSteps steps;
    // Unreadable as found; the file written in its place is read again at the change.
    if (d.unreadable)
      steps.openToRead = [found = true](const char* path, int flags) mutable {
        if (!std::exchange(found, false)) return ::open(path, flags);
        errno = EACCES;
        return -1;
      };
    std::ostringstream err;
    SettingsStore store(folder, err, steps);
    EXPECT_EQ(store.settings(), d.expected);
    EXPECT_EQ(Lines(err.str()), 1) << err.str();
    EXPECT_NE(err.str().find(file().string()), std::string::npos) << err.str();
    fs::path bad = folder / "settings.json.bad";
    EXPECT_FALSE(fs::exists(file()));
    if (d.text)
      EXPECT_EQ(test::FileContents(bad), *d.text);
    else
      EXPECT_TRUE(fs::exists(bad / "inside"));
    // The next change writes a sound file; the damaged one stays as it was.
    store.Change([](Settings& s) { s.torches = false; });
    std::vector<std::string> problems;
    Settings again = SettingsFromJson(nlohmann::json::parse(test::FileContents(file())), problems);
    EXPECT_TRUE(problems.empty());
    Settings want = d.expected;
    want.torches = false;
    EXPECT_EQ(again, want);
    if (d.text) {
      EXPECT_EQ(test::FileContents(bad), *d.text);
    }
  }
}

// A damaged file that cannot be moved aside is never overwritten.
TEST_F(SettingsFile, ADamagedFileThatCannotBeKeptAsideIsNotOverwritten) {
  test::WriteFileContents(file(), "{oops");
  FileSteps steps;
  steps.rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  std::ostringstream err;
  SettingsStore store(folder, err, steps);
  store.Change([](Settings& s) { s.ocean = false; });
  EXPECT_EQ(test::FileContents(file()), "{oops");
  EXPECT_EQ(Lines(err.str()), 1) << err.str();
  EXPECT_FALSE(store.Saving());
}

// A write that fails (a full disk, a read-only folder) is told once; play goes on.
TEST_F(SettingsFile, AFailedWriteIsToldOnce) {
  FileSteps steps;
  steps.rename = [](const char*, const char*) {
    errno = ENOSPC;
    return -1;
  };
  std::ostringstream err;
  SettingsStore store(folder, err, steps);
  store.Change([](Settings& s) { s.ocean = false; });
  store.Change([](Settings& s) { s.tree = false; });
  EXPECT_EQ(Lines(err.str()), 1) << err.str();
  EXPECT_FALSE(store.settings().ocean);
  EXPECT_FALSE(store.settings().tree);
  EXPECT_FALSE(fs::exists(file()));
}

// A newer game's keys survive; what the player never chose is not written.
TEST_F(SettingsFile, ChangesKeepUnknownKeys) {
  test::WriteFileContents(file(),
                          R"({"level": 3, "window": {"width": 800, "height": 600, "depth": 1}})");
  std::ostringstream err;
  SettingsStore store(folder, err);
  store.ChooseLanguage(Language::Russian);
  nlohmann::json j = nlohmann::json::parse(test::FileContents(file()));
  EXPECT_EQ(j["level"], 3);
  EXPECT_EQ(j["window"], nlohmann::json::parse(R"({"width": 800, "height": 600, "depth": 1})"));
  EXPECT_EQ(j["language"], "ru");
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// What a change writes, the next start reads: a newer game's keys are
// written back only while the file stays within what the game reads.
TEST_F(SettingsFile, AWriteNeverMakesAFileTheNextStartRefuses) {
  std::string wide = R"({"ocean": false, "junk": [)";
  for (int i = 0; i < 100000; ++i) wide += i ? ",[0]" : "[0]";  // 5 times larger indented
  wide += "]}";
  ASSERT_LT(wide.size(), kMaxPlayerFileBytes);
  struct Case {
    const char* name;
    std::string text;
    bool junkKept;
  };
  const Case cases[] = {
      {"as deep as may be", Nested("junk", kMaxPlayerFileDepth), true},
      {"too large once indented", wide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFileContents(file(), c.text);
    std::ostringstream err;
    SettingsStore store(folder, err);
    store.Change([](Settings& s) { s.tree = false; });
    store.Change([](Settings& s) { s.stars = false; });
    std::vector<std::string> problems;
    nlohmann::json j = ReadJsonObject(file(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(SettingsFromJson(j, problems),
              With([](Settings& s) { s.ocean = s.tree = s.stars = false; }));
    EXPECT_EQ(j.contains("junk"), c.junkKept);
    // Dropping them is told once, naming the file.
    EXPECT_EQ(Lines(err.str()), c.junkKept ? 0 : 1) << err.str();
    if (!c.junkKept) {
      EXPECT_NE(err.str().find(file().string()), std::string::npos) << err.str();
    }
  }
}

// Each damaged file is kept under a name of its own, the one told; the
// oldest goes when there are too many.
TEST_F(SettingsFile, EveryDamagedCopyIsKeptUnderTheNameTold) {
  const std::vector<std::string> names = {"settings.json.bad",   "settings.json.bad.1",
                                          "settings.json.bad.2", "settings.json.bad.3",
                                          "settings.json.bad.4", "settings.json.bad.5"};
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::string damaged = "{damaged " + std::to_string(i);
    test::WriteFileContents(file(), damaged);
    std::ostringstream err;
    SettingsStore store(folder, err);
    EXPECT_EQ(test::FileContents(folder / names[i]), damaged);
    std::string told = err.str();
    EXPECT_NE(told.find(std::string("kept as ") + names[i] + "\n"), std::string::npos) << told;
    // The sixth copy makes room: the first one goes, with a line of its own.
    bool full = i + 1 == names.size();
    EXPECT_EQ(Lines(told), full ? 2 : 1) << told;
    EXPECT_EQ(fs::exists(folder / names[0]), !full);
    if (full) {
      EXPECT_NE(told.find((folder / names[0]).string()), std::string::npos) << told;
    }
  }
  EXPECT_EQ(test::FileContents(folder / names[1]), "{damaged 1");
}

// Two runs on one folder: each writes the keys it changed, over the other's
// newer file, and leaves the rest as the other wrote them.
TEST_F(SettingsFile, TwoRunsKeepEachOthersChanges) {
  test::WriteFileContents(file(), R"({"level": 3})");
  std::ostringstream err;
  SettingsStore first(folder, err), second(folder, err);
  first.Change([](Settings& s) { s.ocean = false; });
  second.Change([](Settings& s) { s.tree = false; });
  first.Change([](Settings& s) { s.opponent = Opponent::Hard; });
  second.Change([](Settings& s) { s.opponent = Opponent::Easy; });  // the last change wins
  nlohmann::json j = nlohmann::json::parse(test::FileContents(file()));
  std::vector<std::string> problems;
  EXPECT_EQ(SettingsFromJson(j, problems), With([](Settings& s) {
              s.ocean = s.tree = false;
              s.opponent = Opponent::Easy;
            }));
  EXPECT_EQ(j["level"], 3);
  EXPECT_TRUE(err.str().empty()) << err.str();

  // Damaged by then: kept aside as at start, and this run's change written.
  test::WriteFileContents(file(), "{oops");
  first.Change([](Settings& s) { s.stars = false; });
  EXPECT_EQ(test::FileContents(folder / "settings.json.bad"), "{oops");
  EXPECT_EQ(Lines(err.str()), 1) << err.str();
  EXPECT_EQ(SettingsFromJson(nlohmann::json::parse(test::FileContents(file())), problems),
            With([](Settings& s) { s.stars = false; }));
}

// The whole game on a damaged file: one line, and it plays on.
TEST_F(SettingsFile, TheGamePlaysOnADamagedFile) {
  test::WriteFileContents(file(), "\x01\x02");
  test::ProgramOutcome run =
      test::RunProgram({"--start", "--frames", "120", "--config-dir", folder.string()});
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_NE(run.out.find("8 white and 8 black men on the desk"), std::string::npos);
  EXPECT_EQ(Lines(run.errors), 1) << run.errors;
  EXPECT_TRUE(fs::exists(folder / "settings.json.bad"));
}

// The wheel's direction is a switch of its own: read when it is one, told
// by name when it is not.
TEST(WheelSetting, IsReadAndADamagedValueIsNamed) {
  std::vector<std::string> problems;
  EXPECT_TRUE(
      SettingsFromJson(nlohmann::json::parse(R"({"reverse_wheel": true})"), problems).reverseWheel);
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(
      SettingsFromJson(nlohmann::json::parse(R"({"reverse_wheel": "up"})"), problems).reverseWheel);
  EXPECT_EQ(problems, std::vector<std::string>{"\"reverse_wheel\" is not true or false"});
}

// A first window takes a share of the desktop unless a size is asked for, the
// settings keep one, or a script or a screenshot was planned for the default.
TEST(FirstWindow, TakesAShareOfTheDesktopUnlessASizeIsGiven) {
  struct Case {
    const char* name;
    std::function<void(Options&, Settings&)> run;
    bool share;
  };
  const Case cases[] = {
      {"nothing said", [](Options&, Settings&) {}, true},
      {"--size", [](Options& o, Settings&) { o.sizeChosen = true; }, false},
      {"the settings' size", [](Options&, Settings& s) { s.width = 900, s.height = 700; }, false},
      {"scripted", [](Options& o, Settings&) { o.script = std::make_shared<Script>(); }, false},
      {"a screenshot", [](Options& o, Settings&) { o.screenshot = "a.png"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    Settings s;
    c.run(o, s);
    EXPECT_EQ(StartWindow(o, s).shareOfDesktop, c.share);
  }
  // Two thirds each way, never below the layout's 640x480.
  EXPECT_EQ(ShareOfDesktop({1920, 1050}), (WindowSize{1280, 700}));
  EXPECT_EQ(ShareOfDesktop({2560, 1440}), (WindowSize{1706, 960}));
  EXPECT_EQ(ShareOfDesktop({800, 600}), (WindowSize{640, 480}));
  EXPECT_EQ(ShareOfDesktop({0, 0}), (WindowSize{640, 480}));
}

TEST(PlayerFolders, OnlyThePlayersOwnRunsUseTheDesktopFolders) {
  std::map<std::string, std::string> env;
  Environment environment = [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  using P = std::optional<fs::path>;
  struct Case {
    const char* name;
    std::function<void(Options&)> run;
    std::map<std::string, std::string> env;
    P config, data;
  };
  auto windowed = [](Options&) {};
  auto headless = [](Options& o) { o.headless = true; };
  const std::map<std::string, std::string> xdg = {
      {"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/x/c"}, {"XDG_DATA_HOME", "/x/d"}};
  const Case cases[] = {
      {"windowed", windowed, xdg, fs::path("/x/c/kolvesh3d"), fs::path("/x/d/kolvesh3d")},
      {"relative XDG paths are ignored",
       windowed,
       {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", ""}},
       fs::path("/home/p/.config/kolvesh3d"),
       fs::path("/home/p/.local/share/kolvesh3d")},
      {"no home", windowed, {}, P(), P()},
      {"headless", headless, xdg, P(), P()},
      {"self-play", [](Options& o) { o.headless = true, o.selfplay = 1; }, xdg, P(), P()},
      {"recorded", [](Options& o) { o.record = "run.rec"; }, xdg, P(), P()},
      {"--no-save", [](Options& o) { o.noSave = true, o.configDir = "/c"; }, xdg, P(), P()},
      {"headless, folders named", [](Options& o) { o.headless = true, o.configDir = "/c"; }, xdg,
       fs::path("/c"), P()},
      {"windowed, data folder named", [](Options& o) { o.dataDir = "/d"; }, xdg,
       fs::path("/x/c/kolvesh3d"), fs::path("/d")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env = c.env;
    Options o;
    c.run(o);
    PlayerFolders f = ChoosePlayerFolders(o, environment);
    EXPECT_EQ(f.config, c.config);
    EXPECT_EQ(f.data, c.data);
  }
}

}  // namespace
}  // namespace kv
