// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Scripted input: the file format and its playing through the headless window.
#include "app/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "game_fixture.h"
#include "presentation/cue.h"
#include "scene/picking.h"
#include "util/input_file.h"

namespace kv {
namespace {

using namespace script;

// Checks reading script text into actions and playing those actions into a headless game. The
// parsing tests turn literal text into a stream and compare the steps, source lines or error
// message that come back. The playing tests hand a parsed script to a runner, call BeforeFrame
// with rising frame numbers, and then look at the queued events, the cursor, the game or the error
// stream. Screenshots and quitting are asked about separately, after BeforeFrame has taken up the
// frame that requests them.
std::optional<Script> ParseText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return Script::Parse(in, error);
}

TEST(ScriptParse, EveryAction) {
  std::string error;
  auto s = ParseText(
      "# demo\n"
      "\n"
      "0 move 10 -20\r\n"
      "  # indented comment\n"
      "0 aim human 3\n"
      "2 aim Computer 0\n"
      "2 aim white 7\n"
      "3 aim black 1\n"
      "3 aim object CylStartButton\n"
      "4 press left\n"
      "4 release right\n"
      "5 press middle\n"
      "6 wheel -3\n"
      "7 key F1\n"
      "7 key shift+ctrl+alt+F8\n"
      "7 keydown ctrl+Space\n"
      "7 keyup PageDown\n"
      "7 pad press LeftShoulder\n"
      "7 pad release a\n"
      "7 pad axis righty -1\n"
      "8 text  two  words \n"
      "9 shot out dir/a.PNG\n"
      "12\tquit\n",
      error);
  ASSERT_TRUE(s) << error;
  const std::vector<std::tuple<long long, Step, int>> expected = {
      {0, Move{10, -20}, 3},
      {0, AimMan{ManGroup::Human, 3}, 5},
      {2, AimMan{ManGroup::Computer, 0}, 6},
      {2, AimMan{ManGroup::White, 7}, 7},
      {3, AimMan{ManGroup::Black, 1}, 8},
      {3, AimObject{"CylStartButton"}, 9},
      {4, Press{MouseButton::Left}, 10},
      {4, Release{MouseButton::Right}, 11},
      {5, Press{MouseButton::Middle}, 12},
      {6, Wheel{-3}, 13},
      {7, Key{"F1", {}}, 14},
      {7, Key{"F8", {true, true, true}}, 15},
      {7, Key{"Space", {false, true, false}, true}, 16},
      {7, Key{"PageDown", {}}, 17},              // keyup is key
      {7, PadButton{"leftshoulder", true}, 18},  // as the window names it
      {7, PadButton{"a", false}, 19},
      {7, PadAxis{"righty", -1}, 20},
      {8, Text{" two  words "}, 21},
      {9, Shot{"out dir/a.PNG"}, 22},
      {12, Quit{}, 23},
  };
  ASSERT_EQ(s->Actions().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ScriptAction& a = s->Actions()[i];
    EXPECT_EQ(a.frame, std::get<0>(expected[i])) << i;
    // The action keeps its source text, so a mismatch shows the script line that was misread.
    EXPECT_TRUE(a.step == std::get<1>(expected[i])) << i << ": " << a.text;
    EXPECT_EQ(a.line, std::get<2>(expected[i])) << i;
  }
  EXPECT_EQ(s->Actions()[0].text, "0 move 10 -20");  // without the CR
}

// Modifiers are held in the order shift, ctrl, alt and are read without regard to case. A plus
// sign is both separator and key name, so the last one must stay with the key: "shift++" is shift
// with "+", and "ctrl+Keypad +" is ctrl with "Keypad +".
TEST(ScriptParse, KeyNamesAndModifiers) {
  const std::vector<std::pair<std::string, Key>> cases = {
      {"alt+Shift+Escape", {"Escape", {true, false, true}}},
      {"ctrl+Pause", {"Pause", {false, true, false}}},
      {"+", {"+", {}}},
      {"shift++", {"+", {true, false, false}}},
      {"ctrl+Keypad +", {"Keypad +", {false, true, false}}},
      {"Left Shift", {"Left Shift", {}}},
      // Names as the window gives them for any key, not only those the game acts on.
      {"A", {"A", {}}},
      {"ä", {"ä", {}}},
      {"Keypad Enter", {"Keypad Enter", {}}},
      {"AudioPlay", {"AudioPlay", {}}},
      {"pause", {"pause", {}}},
  };
  for (const auto& [spec, key] : cases) {
    std::string error;
    auto s = ParseText("0 key " + spec + "\n", error);
    ASSERT_TRUE(s) << spec << ": " << error;
    EXPECT_TRUE(s->Actions().at(0).step == Step{key}) << spec;
  }
}

TEST(ScriptParse, ErrorsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0 move 1 1\n1 jump 3\n", "line 2: unknown action 'jump': 1 jump 3"},
      {"0 move 1 x\n", "line 1: bad y 'x'"},
      {"0 move 1\n", "line 1: missing y"},
      {"-1 quit\n", "line 1: negative frame number"},
      {"1e3 quit\n", "line 1: bad frame number '1e3'"},
      {"5 quit\n\n4 quit\n", "line 3: frame 4 is earlier than frame 5 above: 4 quit"},
      {"0 key super+F1\n", "line 1: bad modifier 'super'"},
      {"0 key ctrl+\n", "line 1: missing key name"},
      {"0 key\n", "line 1: missing key name"},
      {"0 key NoSuchKey\n", "line 1: unknown key 'NoSuchKey': 0 key NoSuchKey"},
      {"0 key ctrl+Pasue\n", "line 1: unknown key 'Pasue'"},
      {"0 keydown Spcae\n", "line 1: unknown key 'Spcae': 0 keydown Spcae"},
      {"0 keyup\n", "line 1: missing key name"},
      // Quoted words and the line are shown without their controls.
      {"0 key F\x01\n", "line 1: unknown key 'F?': 0 key F?"},
      {std::string("0 key F\0002\n", 9), "line 1: unknown key 'F?2'"},
      {"\x1b[2J 1 quit\n", "line 1: bad frame number '?[2J': ?[2J 1 quit"},
      {"0 pad press z\n", "line 1: unknown pad button 'z': 0 pad press z"},
      {"0 pad release\n", "line 1: missing pad button"},
      {"0 pad axis lefty\n", "line 1: missing axis value"},
      {"0 pad axis leftz 0\n", "line 1: unknown pad axis 'leftz'"},
      {"0 pad axis leftx 1.01\n", "line 1: axis value 1.01 out of -1 to 1"},
      {"0 pad axis leftx -2\n", "line 1: axis value -2 out of -1 to 1"},
      {"0 pad axis leftx nan\n", "line 1: axis value nan out of -1 to 1"},
      {"0 pad push a\n", "line 1: bad pad action 'push' (press, release or axis)"},
      {"0 pad press a b\n", "line 1: unexpected 'b'"},
      {"0 text\n", "line 1: missing text"},
      {"0 text a\xff\n", "line 1: text is not UTF-8: 0 text a?"},
      {"0 aim human 8\n", "line 1: man index 8 out of 0 to 7"},
      {"0 aim left 1\n", "line 1: bad side 'left'"},
      {"0 aim object\n", "line 1: missing object name"},
      {"0 move 1 1\n0 press up\n", "line 2: bad button 'up'"},
      {"0 press left\n", "line 1: no cursor position yet"},
      {"0 wheel 99999999\n", "line 1: too many notches"},
      {"0 quit now\n", "line 1: unexpected 'now'"},
      {"0 shot out.jpg\n", "line 1: screenshot file 'out.jpg' is not a .png"},
      {"0\n", "line 1: missing action"},
      {"0 quit\n0 text " + std::string(9000, 'a') + "\n",
       "line 2: longer than 8192 bytes, the most a line may hold"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseText(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
  }
}

TEST(ScriptLoad, MissingFileAndDirectory) {
  // One path does not exist and the other is a directory; either way the error has to name the
  // path.
  for (const std::string path : {"/nonexistent/demo.txt", "/tmp"}) {
    std::string error;
    EXPECT_FALSE(Script::Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(ScriptLoad, LinesUpToTheLimitOnlyAndNoEndlessRead) {
  std::string error;
  // The two bytes of "# " and the x's make exactly kMaxLineBytes, and the newline is not counted.
  // One more x is refused, even in a comment line. The accepted text also ends without a newline,
  // so an unterminated last line must still be read.
  std::string longest = "# " + std::string(kMaxLineBytes - 2, 'x');
  EXPECT_TRUE(ParseText(longest + "\n0 quit", error)) << error;
  EXPECT_FALSE(ParseText(longest + "x\n0 quit\n", error));
  EXPECT_EQ(error, "line 1: longer than 8192 bytes, the most a line may hold");
  // This device gives bytes without end and never a newline, so Load returns only if reading stops
  // at the limit. The check skips systems that lack it.
  if (std::filesystem::exists("/dev/zero")) {
    EXPECT_FALSE(Script::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: line 1: longer than 8192 bytes, the most a line may hold");
  }
}

// Records what it is asked to write; fails on request.
struct FakeView : FrameView {
  void Draw(const Scene&, int, int, float) override {}
  bool SaveScreenshot(const std::string& path) override {
    // The path is recorded even when the save is set to fail.
    saved.push_back(path);
    return !fail;
  }
  std::vector<std::string> saved;
  bool fail = false;
};

// Members are destroyed in reverse order, so the runner goes before the game, platform and error
// stream it was built with.
struct ScriptRun : ::testing::Test {
  test::StartedGame started;
  Game& game = started.game;
  std::ostringstream errors;
  std::optional<ScriptRunner> runner;

  // May be called repeatedly in one test: emplace drops the previous runner, while the game,
  // cursor and collected errors carry over. ASSERT_TRUE returns from this function only, not from
  // the test that called it.
  void Start(const std::string& text) {
    std::string error;
    auto s = ParseText(text, error);
    ASSERT_TRUE(s) << error;
    runner.emplace(std::move(*s), started.platform, started.input, game, errors);
  }
  // Empties the platform's queue, so the next call returns only what was queued since. It reads
  // the platform directly, ahead of started.input.
  std::vector<Event> Drain() {
    std::vector<Event> out;
    while (auto e = started.platform.PollEvent()) out.push_back(*e);
    return out;
  }
};

TEST_F(ScriptRun, AimAndSelectTheHumansMan) {
  game.StartNewMatch();
  started.RunSeconds(3);
  SceneObject& man =
      ((game.HomeSide() == Side::Black) ? game.desk.Black() : game.desk.White()).Child(3);
  Start("0 aim human 3\n1 press right\n2 release right\n");
  // No game frame runs between this call and the projection below, so the expected point is worked
  // out with the camera the aim used.
  ASSERT_TRUE(runner->BeforeFrame(0));
  float x, y;
  ASSERT_TRUE(ProjectToView(game.scene, man.WorldPosition(), 640, 480, 96, x, y));
  Point c = started.platform.CursorPosition();
  EXPECT_NEAR(c.x, x, 1.0f);
  EXPECT_NEAR(c.y, y, 1.0f);
  // Press and release fall on separate frames, and the game runs one frame after each to take them
  // in. Frame 0 is passed a second time here and must still succeed.
  for (long long f = 0; f < 3; ++f) {
    ASSERT_TRUE(runner->BeforeFrame(f));
    started.RunFrames(1);
  }
  EXPECT_EQ(game.scene.camera.target, &man);
  EXPECT_TRUE(game.cue->IsShown());
  EXPECT_TRUE(runner->Finished());
  EXPECT_EQ(errors.str(), "");
}

TEST_F(ScriptRun, EventsOfEachFrame) {
  Start(
      "0 move 5 6\n"
      "0 press left\n"
      "2 wheel -2\n"
      "2 key shift+F8\n"
      "2 text aЖ\n"
      "2 release left\n"
      "3 shot a.png\n"
      "3 quit\n");
  ASSERT_TRUE(runner->BeforeFrame(0));
  auto e0 = Drain();
  // The move and the press; the move comes first, so the press already carries its position.
  ASSERT_EQ(e0.size(), 2u);
  EXPECT_EQ(started.platform.CursorPosition(), (Point{5, 6}));
  auto* down = std::get_if<MouseDownEvent>(&e0[1]);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->button, MouseButton::Left);
  EXPECT_EQ((Point{down->x, down->y}), (Point{5, 6}));

  ASSERT_TRUE(runner->BeforeFrame(1));
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(runner->BeforeFrame(2));
  auto e2 = Drain();
  // Wheel, key, two characters and the button release, in script order. A key step queues a key-up
  // event alone.
  ASSERT_EQ(e2.size(), 5u);
  // One notch is 120 units, so -2 notches give -240.
  EXPECT_EQ(std::get<WheelEvent>(e2[0]).delta, -240);
  EXPECT_EQ(std::get<KeyUpEvent>(e2[1]).key, "F8");
  EXPECT_EQ(std::get<KeyUpEvent>(e2[1]).mods, (KeyModifiers{true, false, false}));
  // Typing delivers one character at a time.
  EXPECT_EQ(std::get<TextEvent>(e2[2]).utf8, "a");
  EXPECT_EQ(std::get<TextEvent>(e2[3]).utf8, "Ж");
  auto* up = std::get_if<MouseUpEvent>(&e2[4]);
  ASSERT_TRUE(up);
  // The release names no position and takes the one the cursor was left at in frame 0.
  EXPECT_EQ((Point{up->x, up->y}), (Point{5, 6}));
  EXPECT_EQ(started.platform.MouseButtons(), 0);
  EXPECT_FALSE(runner->QuitAfter(2));

  ASSERT_TRUE(runner->BeforeFrame(3));
  // BeforeFrame succeeds on the quitting frame too; the end is learnt from QuitAfter, which leaves
  // room to save that frame's screenshot.
  EXPECT_TRUE(runner->QuitAfter(3));
  FakeView view;
  EXPECT_TRUE(runner->SaveShots(&view));
  EXPECT_EQ(view.saved, std::vector<std::string>{"a.png"});
  EXPECT_TRUE(runner->SaveShots(&view));  // asked once only
  EXPECT_EQ(view.saved.size(), 1u);
  EXPECT_TRUE(runner->Finished());
}

// A friend's doings are read in the script's order among the window's events.
TEST_F(ScriptRun, AFriendsDoingsKeepTheirPlacesAmongTheWindowsEvents) {
  Start("0 move 5 6\n0 press left\n0 friend strike 2 0 0 -1 0.5\n0 release left\n0 friend left\n");
  ASSERT_TRUE(runner->BeforeFrame(0));
  // Polls the game's input rather than the platform, since a friend's event is not a window event
  // and the order between both kinds is what counts.
  std::vector<Input> read;
  while (auto in = started.input.Poll()) read.push_back(*in);
  ASSERT_EQ(read.size(), 5u);
  EXPECT_TRUE(std::holds_alternative<MouseMoveEvent>(std::get<Event>(read[0])));
  EXPECT_TRUE(std::holds_alternative<MouseDownEvent>(std::get<Event>(read[1])));
  EXPECT_EQ(std::get<FriendEvent>(read[2]),
            (FriendEvent{FriendEvent::Kind::Strike, 2, 0, 0, -1, 0.5f}));
  EXPECT_TRUE(std::holds_alternative<MouseUpEvent>(std::get<Event>(read[3])));
  EXPECT_EQ(std::get<FriendEvent>(read[4]), FriendEvent{FriendEvent::Kind::Left});
}

TEST_F(ScriptRun, ScreenshotsThatCannotBeWritten) {
  Start("0 shot a.png\n1 shot b.png\n");
  ASSERT_TRUE(runner->BeforeFrame(0));
  EXPECT_TRUE(runner->SaveShots(nullptr));  // headless: reported, not fatal
  EXPECT_NE(errors.str().find("script: line 1: no screenshot written to a.png"), std::string::npos)
      << errors.str();
  ASSERT_TRUE(runner->BeforeFrame(1));
  FakeView view;
  view.fail = true;
  // A view that fails to write makes SaveShots return false, unlike having no view at all; both
  // cases are reported with the script line.
  EXPECT_FALSE(runner->SaveShots(&view));
  EXPECT_NE(errors.str().find("line 2: no screenshot written to b.png"), std::string::npos);
}

// Older scripts name objects the way earlier versions did; both names aim
// at the same object.
TEST_F(ScriptRun, ObjectsAimedAtByFormerOrCurrentName) {
  float x, y;
  // Worked out once for both names, as no frame runs in this test to move the camera or the
  // button.
  ASSERT_TRUE(
      ProjectToView(game.scene, game.places.startButton.WorldPosition(), 640, 480, 96, x, y));
  for (const char* name : {"CylStartButton", "StartButtonKnob"}) {
    // Moves the cursor away first, so the second name cannot pass on the position left by the
    // first.
    started.platform.WarpCursor(0, 0);
    Start(std::string("0 aim object ") + name + "\n");
    ASSERT_TRUE(runner->BeforeFrame(0)) << errors.str();
    Point c = started.platform.CursorPosition();
    EXPECT_NEAR(c.x, x, 1.0f) << name;
    EXPECT_NEAR(c.y, y, 1.0f) << name;
  }
  EXPECT_EQ(errors.str(), "");
}

TEST_F(ScriptRun, TargetsThatCannotBeAimedAt) {
  // Straight behind the eye, away from what it looks at.
  Vec3 eye = game.scene.camera.position;
  // Mirrors the looked-at point through the eye: with the eye at 10 and that point at 4 along an
  // axis, the object lands at 10 + (10 - 4) = 16.
  game.scene.Root().AddChild("Behind").SetPosition(eye + (eye - game.scene.camera.LookAtPoint()));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"aim object Nothing", "no object 'Nothing' in the scene"},
      {"aim object Behind", "the object 'Behind' is behind the camera"},
  };
  for (const auto& [action, message] : cases) {
    // The stream outlives each runner, so it is cleared for the exact comparison below.
    errors.str("");
    Start("0 move 1 1\n4 " + action + "\n");
    // Frame 3 comes before the aim is due, so the bad target is not reported yet; it fails when
    // its own frame is reached.
    EXPECT_TRUE(runner->BeforeFrame(3));
    EXPECT_FALSE(runner->BeforeFrame(4)) << action;
    EXPECT_EQ(errors.str(), "script: line 2: " + message + ": 4 " + action + "\n");
  }
  // A name from the file is shown without the controls it holds.
  errors.str("");
  Start("0 move 1 1\n4 aim object \x1b]2;x\x07\n");
  EXPECT_FALSE(runner->BeforeFrame(4));
  EXPECT_EQ(errors.str(), "script: line 2: no object '?]2;x?' in the scene: 4 aim object ?]2;x?\n");
}

}  // namespace
}  // namespace kv
