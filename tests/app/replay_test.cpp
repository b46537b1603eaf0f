// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Recorded runs: what --record writes, --replay plays back to the same end state.
#include "app/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script.h"
#include "platform/headless_platform.h"
#include "support/file_contents.h"
#include "support/program_outcome.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using Outcome = test::ProgramOutcome;

// The whole program, dumping its state; on the platform given, if any.
Outcome Play(std::vector<std::string> args, Platform* on = nullptr) {
  args.insert(args.begin(), "--dump-state");
  return test::RunProgram(args, {.platform = on, .buildCatalogues = true});
}

struct Replay : ::testing::Test {
  test::TempFolder dir{"kv-replay"};
  std::string File(const char* name) const { return (dir / name).string(); }
};

TEST_F(Replay, ScriptedMatchReplaysBitForBit) {
  // The human's man chosen, drawn for 1.5 s and struck; then the computer's answer.
  test::WriteFileContents(File("hit.txt"),
                          "120 aim human 3\n122 press right\n124 release right\n"
                          "134 aim human 3\n138 press left\n228 release left\n");
  std::vector<std::string> run = {"--start",       "--seed",   "5",   "--script",
                                  File("hit.txt"), "--frames", "1500"};
  auto recordedRun = run;
  recordedRun.insert(recordedRun.end(), {"--record", File("a.rec")});
  Outcome recorded = Play(recordedRun);
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  nlohmann::json state = recorded.State();
  EXPECT_EQ(state["round_hit_count"], 2);  // the human's hit and the computer's
  EXPECT_TRUE(state["human_to_move"].get<bool>());

  Outcome replayed = Play({"--replay", File("a.rec"), "--record", File("b.rec")});
  ASSERT_EQ(replayed.code, 0) << replayed.errors;
  EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
  EXPECT_EQ(replayed.out, recorded.out);  // the whole course, not only the end
  // Recording a replay writes the same recording: nothing is lost in the file.
  EXPECT_EQ(test::FileContents(File("b.rec")), test::FileContents(File("a.rec")));
  // Recording does not change the run.
  EXPECT_EQ(Play(run).LastLine(), recorded.LastLine());
}

TEST_F(Replay, QuitKeysEndTheRunAsAQuitThatReplays) {
  const std::string hit =
      "120 aim human 3\n122 press right\n124 release right\n"
      "134 aim human 3\n138 press left\n228 release left\n";
  struct Case {
    std::string script;
    int turnState;      // where the match stands at the end
    const char* ended;  // the narration's last line
  };
  // Esc opens the menu; its Quit asks first, as a match is under way.
  auto menuQuit = [&](int frame) {
    std::string s;
    for (const char* step :
         {" key Escape\n", " key Up\n", " key Return\n", " key Up\n", " key Return\n"})
      s += std::to_string(frame++) + step;
    return s;
  };
  const Case cases[] = {
      {menuQuit(30), 0, "after 35 frames:"},
      {hit + "230 key ctrl+Q\n", 2, "after 231 frames:"},
      // The menu holds the rolling men where they are; Quit ends the run there.
      {hit + menuQuit(230), 2, "after 235 frames:"},
  };
  for (const Case& c : cases) {
    test::WriteFileContents(File("q.txt"), c.script);
    Outcome recorded = Play({"--start", "--seed", "5", "--script", File("q.txt"), "--frames",
                             "5000", "--record", File("q.rec")});
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    nlohmann::json state = recorded.State();
    if (c.ended)
      EXPECT_NE(recorded.out.find(c.ended), std::string::npos) << recorded.out;
    else
      EXPECT_EQ(recorded.out.find("after 5000 frames"), std::string::npos) << recorded.out;
    if (c.turnState >= 0)
      EXPECT_EQ(state["turn_state"], c.turnState) << c.script;
    else
      EXPECT_NE(state["turn_state"], 2) << c.script;
    EXPECT_NE(test::FileContents(File("q.rec")).find(" quit\n"), std::string::npos);
    Outcome replayed = Play({"--replay", File("q.rec")});
    ASSERT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
  }
}

// A recording made before the Enter and Space keys started a match (format 1)
// replays as it was played: there the key did nothing.
TEST_F(Replay, AnOldFormatPlaysAsItWasPlayed) {
  for (int format : {1, 2}) {
    test::WriteFileContents(File("old.rec"),
                            "# kolvesh3d replay\noption format " + std::to_string(format) +
                                "\noption seed 4\noption frame-time 0.02\noption start 0\n"
                                "5 key Space\n200 quit\n");
    Outcome r = Play({"--replay", File("old.rec")});
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(r.State()["match_over"], format == 1) << "format " << format;
  }
}

// A match played with the keys alone replays to the same state: the keys
// going down and up are recorded in their frames, the arrows held between.
TEST_F(Replay, AKeyboardPlayedRunReplays) {
  test::WriteFileContents(File("keys.txt"),
                          "120 keydown PageDown\n121 keyup PageDown\n130 keydown Left\n"
                          "150 keydown Up\n160 keyup Left\n170 keyup Up\n180 keydown Space\n"
                          "260 keyup Space\n");
  Outcome recorded = Play({"--start", "--seed", "5", "--script", File("keys.txt"), "--frames",
                           "900", "--record", File("keys.rec")});
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  EXPECT_GE(recorded.State()["round_hit_count"], 1);  // the keys struck
  const std::string rec = test::FileContents(File("keys.rec"));
  EXPECT_NE(rec.find("\noption format 8\n"), std::string::npos);
  EXPECT_NE(rec.find("\n180 keydown Space\n260 key Space\n"), std::string::npos) << rec;
  Outcome replayed = Play({"--replay", File("keys.rec"), "--record", File("again.rec")});
  ASSERT_EQ(replayed.code, 0) << replayed.errors;
  EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
  EXPECT_EQ(test::FileContents(File("again.rec")), rec);
}

// A match played with a controller replays to the same state: its buttons
// and axes are recorded in their frames, the sticks held between.
TEST_F(Replay, APadPlayedRunReplays) {
  test::WriteFileContents(File("pad.txt"),
                          "120 pad press rightshoulder\n121 pad release rightshoulder\n"
                          "130 pad axis leftx -0.7071\n150 pad axis righty 0.5\n"
                          "160 pad axis leftx 0\n170 pad axis righty 0\n180 pad press a\n"
                          "260 pad release a\n");
  Outcome recorded = Play({"--start", "--seed", "5", "--script", File("pad.txt"), "--frames", "900",
                           "--record", File("pad.rec")});
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  EXPECT_GE(recorded.State()["round_hit_count"], 1);  // the controller struck
  const std::string rec = test::FileContents(File("pad.rec"));
  EXPECT_NE(rec.find("\n130 pad axis leftx -0.7071\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find("\n180 pad press a\n260 pad release a\n"), std::string::npos) << rec;
  Outcome replayed = Play({"--replay", File("pad.rec"), "--record", File("again.rec")});
  ASSERT_EQ(replayed.code, 0) << replayed.errors;
  EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
  EXPECT_EQ(test::FileContents(File("again.rec")), rec);
}

// A run replays in the language it was played in; recordings from before the
// game spoke English were played in Russian.
TEST_F(Replay, ARunReplaysInItsOwnLanguage) {
  test::WriteFileContents(File("f1.txt"), "5 key F1\n");
  Outcome recorded = Play({"--lang", "en", "--seed", "4", "--script", File("f1.txt"), "--frames",
                           "20", "--record", File("en.rec")});
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  EXPECT_NE(test::FileContents(File("en.rec")).find("\noption lang en\n"), std::string::npos);
  EXPECT_EQ(recorded.State()["messages"][0]["text"], "F1  - help    F2  - tree   ");
  EXPECT_EQ(Play({"--replay", File("en.rec")}).LastLine(), recorded.LastLine());

  test::WriteFileContents(
      File("old.rec"),
      "# kolvesh3d replay\noption format 2\noption seed 4\noption frame-time 0.02\n"
      "5 key F1\n20 quit\n");
  Outcome old = Play({"--replay", File("old.rec")});
  ASSERT_EQ(old.code, 0) << old.errors;
  EXPECT_EQ(old.State()["messages"][0]["text"], "F1  - помощь F2  - дерево");
  EXPECT_EQ(old.State()["language"], "ru");
}

// The dump tells the opponent; a run replays against the opponent it began
// with and the Tab presses it made, and older recordings against the normal
// computer, where Tab did nothing.
TEST_F(Replay, TheOpponentIsDumpedRecordedAndReplayed) {
  const std::tuple<std::vector<std::string>, const char*, const char*> runs[] = {
      {{}, "computer", "normal"},
      {{"--level", "hard"}, "computer", "hard"},
      {{"--two-players"}, "two_players", "normal"},
  };
  for (const auto& [given, mode, level] : runs) {
    SCOPED_TRACE(mode + std::string(" ") + level);
    std::vector<std::string> args = given;
    args.insert(args.end(), {"--seed", "4", "--start", "--frames", "30"});
    Outcome r = Play(args);
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(r.State()["mode"], mode);
    EXPECT_EQ(r.State()["level"], level);
  }
  // From easy, three presses between matches: normal, hard, two players; the
  // press in the match waits for the next, so the dump still says two players.
  test::WriteFileContents(File("tab.txt"),
                          "5 key Tab\n6 key Tab\n7 key Tab\n9 key Space\n150 key Tab\n");
  Outcome recorded = Play({"--level", "easy", "--seed", "4", "--script", File("tab.txt"),
                           "--frames", "200", "--record", File("tab.rec")});
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  EXPECT_NE(test::FileContents(File("tab.rec")).find("\noption level easy\noption two-players 0\n"),
            std::string::npos);
  EXPECT_EQ(recorded.State()["mode"], "two_players");
  EXPECT_FALSE(recorded.State()["match_over"].get<bool>());
  EXPECT_EQ(Play({"--replay", File("tab.rec")}).LastLine(), recorded.LastLine());

  test::WriteFileContents(
      File("old.rec"),
      "# kolvesh3d replay\noption format 3\noption seed 4\noption frame-time 0.02\n"
      "5 key Tab\n20 quit\n");
  Outcome old = Play({"--replay", File("old.rec")});
  ASSERT_EQ(old.code, 0) << old.errors;
  EXPECT_EQ(old.State()["mode"], "computer");
  EXPECT_EQ(old.State()["level"], "normal");
}

TEST_F(Replay, SelfPlayReplaysBitForBit) {
  Outcome recorded =
      Play({"--selfplay", "1", "--seed", "7", "--frames", "3000", "--record", File("s.rec")});
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  Outcome replayed = Play({"--replay", File("s.rec")});
  ASSERT_EQ(replayed.code, 0) << replayed.errors;
  EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
  EXPECT_EQ(replayed.State()["seed"], 7);
}

// What a window gives: a clock that runs unevenly, another view size, and a
// drag seen only by reading the cursor and buttons, with no events at all.
class WindowLike final : public Platform {
 public:
  // Without the drag, the cursor and buttons are the script's.
  explicit WindowLike(bool drag = true) : drag_(drag) {}
  bool IsHeadless() const override { return true; }
  double Now() const override { return frames_ / 60.0 + (frames_ * 7919 % 13) * 0.0013; }
  std::optional<Event> PollEvent() override { return inner_.PollEvent(); }
  void EndFrame() override { ++frames_; }
  Point CursorPosition() const override {
    if (!drag_) return inner_.CursorPosition();
    return {900 + static_cast<int>(std::clamp(frames_ - kDragFrom, 0LL, 60LL)) * 4, 500};
  }
  uint8_t MouseButtons() const override {
    if (!drag_) return inner_.MouseButtons();
    return frames_ >= kDragFrom && frames_ < kDragFrom + 60 ? 4 : 0;
  }
  KeyModifiers Modifiers() const override { return {}; }
  bool WindowActive() const override { return true; }
  bool ViewHasFocus() const override { return true; }
  int ViewWidth() const override { return 800; }
  int ViewHeight() const override { return 600; }
  int WindowOuterHeight() const override { return 630; }
  float DotsPerInch() const override { return 120; }
  void SetCaption(const std::string& c) override { inner_.SetCaption(c); }
  std::string Caption() const override { return inner_.Caption(); }
  void SetFullScreen(bool on) override { inner_.SetFullScreen(on); }
  bool IsFullScreen() const override { return inner_.IsFullScreen(); }
  bool HasGLExtension(const std::string&) const override { return false; }
  // Work on other threads is waited for only every seventh frame, as a
  // window finds it finished some frames after it began.
  bool WorkFinished(bool) const override { return frames_ % 7 == 0; }
  void MessageBox(const std::string& utf8) override { inner_.MessageBox(utf8); }
  void Beep() override { inner_.Beep(); }
  const std::vector<std::string>& Notices() const override { return inner_.Notices(); }
  void InjectEvent(const Event& e) override { inner_.InjectEvent(e); }
  void WarpCursor(int x, int y) override { inner_.WarpCursor(x, y); }

 private:
  static constexpr long long kDragFrom = 100;
  bool drag_;
  HeadlessPlatform inner_;
  long long frames_ = 0;
};

TEST_F(Replay, AWindowsUnevenClockAndReadInputReplayBitForBit) {
  WindowLike window;
  Outcome recorded = Play({"--start", "--frames", "300", "--record", File("w.rec")}, &window);
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  Outcome replayed = Play({"--replay", File("w.rec")});
  ASSERT_EQ(replayed.code, 0) << replayed.errors;
  EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
  // The readings mattered: the plain headless run ends elsewhere.
  nlohmann::json plain = Play({"--start", "--frames", "300", "--seed",
                               std::to_string(recorded.State()["seed"].get<uint64_t>())})
                             .State();
  EXPECT_NE(plain["camera"], recorded.State()["camera"]);
  EXPECT_NE(plain["sim_time"], recorded.State()["sim_time"]);
}

// The hard computer's plan is taken in the first frame a window finds it
// made; the recording says which, and the replay takes it there too.
TEST_F(Replay, AHardPlanTakenLateReplaysBitForBit) {
  test::WriteFileContents(File("hit.txt"),
                          "120 aim human 3\n122 press right\n124 release right\n"
                          "134 aim human 3\n138 press left\n228 release left\n");
  WindowLike window(false);
  Outcome recorded = Play({"--level", "hard", "--start", "--seed", "5", "--script", File("hit.txt"),
                           "--frames", "1500", "--record", File("h.rec")},
                          &window);
  ASSERT_EQ(recorded.code, 0) << recorded.errors;
  EXPECT_EQ(recorded.State()["round_hit_count"], 2);  // the human's hit and the computer's
  EXPECT_NE(test::FileContents(File("h.rec")).find(" work-done 0\n"), std::string::npos);
  Outcome replayed = Play({"--replay", File("h.rec")});
  ASSERT_EQ(replayed.code, 0) << replayed.errors;
  EXPECT_EQ(replayed.LastLine(), recorded.LastLine());
}

TEST_F(Replay, RecordingThatCannotBeWritten) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {File("no/such/folder/r.rec"), "cannot open"}};
  if (fs::exists("/dev/full")) cases.push_back({"/dev/full", "cannot write"});
  for (const auto& [path, message] : cases) {
    Outcome r = Play({"--start", "--frames", "5", "--record", path});
    EXPECT_EQ(r.code, 1) << path;
    EXPECT_NE(r.errors.find("--record: " + message + " " + path + ": "), std::string::npos)
        << r.errors;
  }
}

TEST_F(Replay, AReplayThatEndsElsewhereFails) {
  test::WriteFileContents(
      File("x.rec"),
      "# kolvesh3d replay\noption format 1\noption seed 1\noption frame-time 0.02\n"
      "option frames 10\n50 quit\n");
  Outcome r = Play({"--replay", File("x.rec")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.errors.find("the replay ended after frame 9 but the recorded run after frame 50"),
            std::string::npos)
      << r.errors;
}

// Closing the viewer's window ends a replay at once, and it fails as ended early.
TEST_F(Replay, ClosingTheWindowEndsAReplay) {
  test::WriteFileContents(
      File("c.rec"),
      "# kolvesh3d replay\noption format 1\noption seed 1\noption frame-time 0.02\n50 quit\n");
  HeadlessPlatform viewer;
  viewer.InjectEvent(QuitEvent{});
  Outcome r = Play({"--replay", File("c.rec")}, &viewer);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.errors.find("the window was closed in frame 0 with the window closed, before the "
                          "recorded run ended after frame 50"),
            std::string::npos)
      << r.errors;
}

// A friend's doings keep their places among the window's events of a frame:
// a replay reads them in the recorded order, and recording it writes that
// order again. The level key before the friend joins turns them away; after,
// the friend plays.
TEST_F(Replay, AFriendsDoingsKeepTheirPlacesAmongTheWindowsEvents) {
  const std::pair<const char*, const char*> orders[] = {
      {"20 friend joined\n20 key Tab\n", "two_players"},
      {"20 key Tab\n20 friend joined\n", "computer"},
  };
  for (const auto& [order, mode] : orders) {
    const std::string events = std::string("20 move 300 200\n") + order + "20 press left 300 200\n";
    test::WriteFileContents(File("f.rec"),
                            "# kolvesh3d replay\noption format 5\noption seed 3\n"
                            "option frame-time 0.02\noption start 1\noption host 1\n" +
                                events + "60 quit\n");
    Outcome replayed = Play({"--replay", File("f.rec"), "--record", File("again.rec")});
    ASSERT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_EQ(replayed.State()["mode"], mode) << order;
    std::string again = test::FileContents(File("again.rec"));
    EXPECT_NE(again.find(events), std::string::npos) << again;
  }
}

std::optional<Recording> ParseText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return Recording::Parse(in, error);
}

const std::string kHead =
    "# kolvesh3d replay\noption format 1\noption seed 9\noption frame-time 0.02\n";

TEST(RecordingParse, LinesReadBackAsWritten) {
  using namespace replay;
  const std::vector<Reading> readings = {Time{1.0 / 3},    Cursor{{-5, 7}},
                                         Buttons{5},       Mods{{true, false, true}},
                                         Active{false},    Focus{false},
                                         FullScreen{true}, View{800, 600, 631, 95.5f},
                                         WorkDone{false},  Extension{"GL_X", false}};
  std::string text =
      kHead + "option size 800x600\noption frames 12\noption " + FormatReading(readings[0]) + "\n";
  for (const Reading& r : readings) text += "3 " + FormatReading(r) + "\n";
  text +=
      "4 move 5 6\n4 press shift+left 7 8\n4 release left\n4 wheel -2\n4 key ctrl+F8\n"
      "4 text aЖ \n4 char 10\n4 resize 800 600\n5 close\n";
  std::string error;
  auto rec = ParseText(text, error);
  ASSERT_TRUE(rec) << error;
  EXPECT_EQ(rec->Settings(), (RunSettings{9, 0.02, 800, 600, false, false, 0, 12}));
  ASSERT_EQ(rec->StartUp().size(), 1u);
  EXPECT_EQ(rec->StartUp()[0], readings[0]);
  ASSERT_EQ(rec->Lines().size(), readings.size() + 9);
  for (size_t i = 0; i < readings.size(); ++i)
    EXPECT_EQ(std::get<Reading>(rec->Lines()[i].what), readings[i]) << i;
  auto event = [&](size_t i) { return std::get<Event>(rec->Lines()[readings.size() + i].what); };
  auto down = std::get<MouseDownEvent>(event(1));
  EXPECT_EQ((std::tuple{down.button, down.x, down.y, down.mods}),
            (std::tuple{MouseButton::Left, 7, 8, KeyModifiers{true, false, false}}));
  auto up = std::get<MouseUpEvent>(event(2));
  EXPECT_EQ((Point{up.x, up.y}), (Point{5, 6}));  // at the last move
  EXPECT_EQ(std::get<WheelEvent>(event(3)).delta, -240);
  EXPECT_EQ(std::get<KeyUpEvent>(event(4)).mods, (KeyModifiers{false, true, false}));
  EXPECT_EQ(std::get<TextEvent>(event(5)).utf8, "aЖ ");
  EXPECT_EQ(std::get<TextEvent>(event(6)).utf8, "\n");
  EXPECT_EQ(std::get<ResizeEvent>(event(7)).width, 800);
  EXPECT_TRUE(std::holds_alternative<QuitEvent>(event(8)));
  EXPECT_TRUE(rec->Closed());
  EXPECT_EQ(rec->EndFrame(), 5);
}

// What a friend over the network did reads back exactly, and bad lines are refused.
TEST(RecordingParse, AFriendsActionsReadBackAsWritten) {
  const FriendEvent strike{FriendEvent::Kind::Strike, 3, 0.1f, 0.0099f, -0.995f, 1.3666654f};
  const FriendEvent all[] = {{FriendEvent::Kind::Joined}, strike, {FriendEvent::Kind::Left}};
  std::string text =  // a host's run
      "# kolvesh3d replay\noption format 5\noption seed 9\noption frame-time 0.02\noption host 1\n";
  for (const FriendEvent& e : all) text += "3 " + script::FormatAction(script::Friend{e}) + "\n";
  text += "4 quit\n";
  std::string error;
  auto rec = ParseText(text, error);
  ASSERT_TRUE(rec) << error;
  EXPECT_TRUE(rec->Settings().host);
  ASSERT_EQ(rec->Lines().size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::get<FriendEvent>(rec->Lines()[i].what), all[i]) << i;
  for (const char* bad : {"friend strike 8 0 0 1 1", "friend strike 1 0 0 1",
                          "friend strike 1 nan 0 1 1", "friend came"})
    EXPECT_FALSE(script::ParseAction(bad, error)) << bad;
}

TEST(RecordingParse, ErrorsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty: not a recording"},
      {"0 quit\n", "line 1: not a recording: it must begin with '# kolvesh3d replay'"},
      {kHead + "option seed 2\n0 quit\n", "line 5: option 'seed' given twice"},
      {"# kolvesh3d replay\noption format 9\n", "line 2: format 9 is not one this build reads"},
      {kHead + "option lang de\n", "line 5: unknown language 'de' (en or ru)"},
      {kHead + "option level expert\n", "line 5: unknown level 'expert' (easy, normal or hard)"},
      {"# kolvesh3d replay\noption format 0\n", "line 2: format 0 is not one this build reads"},
      {"# kolvesh3d replay\noption seed -1\n", "line 2: bad seed '-1'"},
      {kHead + "option colour red\n", "line 5: unknown option 'colour'"},
      {kHead + "option frame-time 5\n", "line 5: frame time 5.0"},
      {kHead + "option size 640-480\n", "line 5: bad size '640-480' (WxH)"},
      {"# kolvesh3d replay\noption format 1\noption seed 1\n0 quit\n",
       "line 4: no 'option frame-time' above the first frame"},
      {kHead + "0 move 1 1\noption start 1\n", "line 6: options belong above the first frame"},
      {kHead + "3 move 1 1\n2 quit\n", "line 6: frame 2 is earlier than frame 3 above: 2 quit"},
      {kHead + "0 quit\n1 move 1 1\n", "line 6: nothing may follow the end of the run on line 5"},
      {kHead + "0 aim human 1\n", "line 5: only window events have a place in a recording"},
      {kHead + "0 shot a.png\n", "line 5: only window events"},
      {kHead + "0 press left\n", "line 5: no cursor position yet"},
      {kHead + "0 jump\n", "line 5: unknown action 'jump'"},
      {kHead + "0 buttons left+up\n", "line 5: bad button 'up'"},
      {kHead + "0 mods none+shift\n", "line 5: bad modifier 'none'"},
      {kHead + "0 view 640 480 480 0\n", "line 5: bad dpi 0"},
      {kHead + "0 time nan\n", "line 5: bad time 'nan'"},
      {kHead + "0 time inf\n", "line 5: bad time 'inf'"},
      {kHead + "5 time 1e300\n", "line 5: time 1e+300 out of 0 to 1e+09 seconds: 5 time 1e300"},
      {kHead + "5 time -0.5\n", "line 5: time -0.5 out of 0 to 1e+09 seconds"},
      {kHead + "5 text " + std::string(10000, 'a') + "\n",
       "line 5: longer than 8192 bytes, the most a line may hold"},
      {kHead + "0 focus yes\n", "line 5: bad focus 'yes' (0 or 1)"},
      {kHead + "0 char 55296\n", "line 5: no character has the code 55296"},
      {kHead + "0 close now\n", "line 5: unexpected 'now'"},
      // A friend over the network came with format 5.
      {kHead + "0 friend joined\n1 quit\n",
       "line 5: a friend over the network needs format 5 or later, not 1: 0 friend joined"},
      {"# kolvesh3d replay\noption format 4\noption seed 9\noption frame-time 0.02\n"
       "0 friend strike 1 0 0 1 1\n1 quit\n",
       "line 5: a friend over the network needs format 5 or later, not 4"},
      {kHead + "0 key Pasue\n1 quit\n", "line 5: unknown key 'Pasue': 0 key Pasue"},
      // Keys going down came with format 6; their releases were always there.
      {"# kolvesh3d replay\noption format 5\noption seed 9\noption frame-time 0.02\n"
       "0 keyup Space\n0 keydown Space\n1 quit\n",
       "line 6: a key going down needs format 6 or later, not 5: 0 keydown Space"},
      {kHead + "0 keydown Spcae\n1 quit\n", "line 5: unknown key 'Spcae'"},
      // A game controller came with format 7.
      {"# kolvesh3d replay\noption format 6\noption seed 9\noption frame-time 0.02\n"
       "0 pad press a\n1 quit\n",
       "line 5: a game controller needs format 7 or later, not 6: 0 pad press a"},
      {"# kolvesh3d replay\noption format 6\noption seed 9\noption frame-time 0.02\n"
       "0 pad axis leftx 0.5\n1 quit\n",
       "line 5: a game controller needs format 7 or later, not 6"},
      {kHead + "0 pad axis leftx 1.5\n1 quit\n", "line 5: axis value 1.5 out of -1 to 1"},
      {kHead + "0 move 1 1\n", "line 5: the recording ends without a 'quit' or 'close' line"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseText(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(Recording::Load("/nonexistent/r.rec", error));
  EXPECT_EQ(error, "/nonexistent/r.rec: cannot open the recording");
}

}  // namespace
}  // namespace kv
