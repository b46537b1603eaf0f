// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Scripted input for demos and end-to-end runs: a text file of timed actions
// that put real input events into the same path a person's input takes.
//
//   FRAME ACTION ARGS        one action a line; blank lines and # lines ignored
//   move X Y                 cursor to window pixel (X, Y)
//   aim human|computer|white|black INDEX    cursor onto that man (0-7)
//   aim object NAME          cursor onto a named scene object
//   press|release [shift+][ctrl+][alt+]left|right|middle [X Y]
//                            at the cursor, or at window pixel (X, Y); the
//                            modifiers held now unless named
//   wheel N                  N notches, negative nearer
//   key [shift+][ctrl+][alt+]NAME           key release, SDL key name
//   keyup [shift+][ctrl+][alt+]NAME         the same
//   keydown [shift+][ctrl+][alt+]NAME       key press; held until its release
//   pad press|release BUTTON a game controller's button (SDL's names: a, b,
//                            start, leftshoulder, dpleft...)
//   pad axis AXIS VALUE      a stick or trigger (leftx, righty, lefttrigger...)
//                            at VALUE, -1 to 1
//   text STRING              typed characters (rest of the line)
//   shot FILE.png            screenshot once the frame is drawn
//   quit                     end the run after this frame
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/friend_input.h"
#include "platform/platform.h"

namespace kv {

class FrameView;
class Game;
class InputStream;

namespace script {

enum class ManGroup { Human, Computer, White, Black };

struct Move {
  int x, y;
  bool operator==(const Move&) const = default;
};
struct AimMan {
  ManGroup side;
  int index;
  bool operator==(const AimMan&) const = default;
};
struct AimObject {
  std::string name;
  bool operator==(const AimObject&) const = default;
};
struct Press {
  MouseButton button;
  std::optional<KeyModifiers> mods = {};  // absent: those held when it is played
  std::optional<Point> at = {};           // absent: at the cursor
  bool operator==(const Press&) const = default;
};
struct Release {
  MouseButton button;
  std::optional<KeyModifiers> mods = {};
  std::optional<Point> at = {};
  bool operator==(const Release&) const = default;
};
struct Wheel {
  int notches;
  bool operator==(const Wheel&) const = default;
};
struct Key {
  std::string name;
  KeyModifiers mods;
  bool down = false;  // pressed (keydown); else released (key, keyup)
  bool operator==(const Key&) const = default;
};
// A controller's button or axis; the game takes any controller's alike.
struct PadButton {
  std::string button;
  bool down;
  bool operator==(const PadButton&) const = default;
};
struct PadAxis {
  std::string axis;
  float value;
  bool operator==(const PadAxis&) const = default;
};
struct Text {
  std::string utf8;
  bool operator==(const Text&) const = default;
};
struct Shot {
  std::string path;
  bool operator==(const Shot&) const = default;
};
struct Quit {
  bool operator==(const Quit&) const = default;
};
// friend joined | friend left | friend strike MAN X Y Z SECONDS
struct Friend {
  FriendEvent event;
  bool operator==(const Friend&) const = default;
};

using Step = std::variant<Move, AimMan, AimObject, Press, Release, Wheel, Key, PadButton, PadAxis,
                          Text, Shot, Quit, Friend>;

// One action with its arguments, as a line has it after the frame number.
// Nothing on failure; error then says why.
std::optional<Step> ParseAction(std::string_view text, std::string& error);
// The action as a line writes it after the frame number; ParseAction reads it back.
std::string FormatAction(const Step& step);
// The shortest text that reads back as the same number.
std::string Exact(float v);
std::string Exact(double v);
// A line fit to print in a message: UTF-8, without controls that would steer
// a terminal.
std::string Printable(const std::string& line);

}  // namespace script

struct ScriptAction {
  long long frame;
  script::Step step;
  int line;          // 1-based line in the file, for messages
  std::string text;  // the line as written, for messages
};

class Script {
 public:
  // Nothing on failure; error then names the line and its text.
  static std::optional<Script> Parse(std::istream& in, std::string& error);
  static std::optional<Script> Load(const std::string& path, std::string& error);

  const std::vector<ScriptAction>& Actions() const { return actions_; }
  // What messages call the script: its file, or "script".
  const std::string& Name() const { return name_; }

 private:
  std::vector<ScriptAction> actions_;
  std::string name_ = "script";
};

// Plays a script into a running game, frame by frame.
class ScriptRunner {
 public:
  // The window's events go to the platform, a friend's to input.
  ScriptRunner(Script script, Platform& platform, InputStream& input, Game& game,
               std::ostream& errors);

  // Puts this frame's input in the platform's queue and a friend's in input,
  // in the script's order; call before the frame's input is read. False on a
  // run-time error (already reported).
  bool BeforeFrame(long long frame);
  // Writes the screenshots asked for at this frame; call once it is drawn,
  // before it is presented. Without a view each is reported and skipped;
  // false when the view failed to write one (reported).
  bool SaveShots(FrameView* view);
  // A quit action asked to end the run after this frame.
  bool QuitAfter(long long frame) const { return quitFrame_ && *quitFrame_ <= frame; }
  // Every action has been played.
  bool Finished() const { return next_ == script_.Actions().size() && shots_.empty(); }

 private:
  bool Play(const ScriptAction& a);
  // Cursor onto a projected point; false when it cannot be placed.
  bool AimAt(const ScriptAction& a, float x, float y);
  void MoveCursor(int x, int y);
  void Fail(const ScriptAction& a, const std::string& why);

  Script script_;
  Platform& platform_;
  InputStream& input_;
  Game& game_;
  std::ostream& errors_;
  size_t next_ = 0;
  Point cursor_;               // where the script last put the cursor, in window pixels
  std::vector<size_t> shots_;  // actions asking for this frame's screenshots
  std::optional<long long> quitFrame_;
};

}  // namespace kv
