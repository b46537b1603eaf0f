// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Recorded runs. A recording holds the seed, the options that shape the run,
// what the game read from the machine between events (clock, cursor, buttons,
// window) and all the input it read, frame by frame, so that a replay
// goes through the same code and reaches the same state bit for bit.
//
//   # kolvesh3d replay               first line
//   option NAME VALUE                the run: format 1, seed N, frame-time S,
//                                    size WxH, start 0|1, fix1 0|1, selfplay N,
//                                    frames N, lang en|ru, level easy|normal|hard,
//                                    two-players 0|1; and what start-up read, as a
//                                    reading below without its frame number
//   FRAME READING                    what this frame read, where a replay would
//                                    otherwise answer differently: with the one
//                                    before, or else the defaults of Machine
//     time S                         the clock (absent: FRAME times the frame time)
//     cursor X Y                     the cursor, in screen pixels
//     buttons none|left+right+middle the buttons held
//     mods none|shift+ctrl+alt       the modifier keys held
//     active 0|1, focus 0|1          the window's and the view's input focus
//     fullscreen 0|1
//     view W H OUTER DPI             view size, the window's outer height, dots per inch
//     gl-extension NAME 0|1
//     work-done 0|1                  the hard computer's plan counts as made
//   FRAME EVENT                      an event, in script syntax (move, press and
//                                    release with their pixel, wheel, key, keydown
//                                    (format 6), pad (format 7), text), or
//     char N                         one typed character that a text line cannot hold
//     resize W H                     the window's size changed
//     close                          the window was closed: the run ends here
//     friend ...                     a friend over the network acted (format 5)
//   FRAME quit                       the run ended after this frame
//
// Each reading is taken once a frame, when the game first asks for it, and
// kept for the rest of the frame, so the recording holds exactly what the
// game saw.
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/input_stream.h"
#include "game/level.h"
#include "platform/platform.h"
#include "util/translate.h"

namespace kv {

namespace replay {

struct Time {
  double seconds;
  bool operator==(const Time&) const = default;
};
struct Cursor {
  Point at;
  bool operator==(const Cursor&) const = default;
};
struct Buttons {
  uint8_t bits;  // MouseButton bits
  bool operator==(const Buttons&) const = default;
};
struct Mods {
  KeyModifiers held;
  bool operator==(const Mods&) const = default;
};
struct Active {
  bool on;
  bool operator==(const Active&) const = default;
};
struct Focus {
  bool on;
  bool operator==(const Focus&) const = default;
};
struct FullScreen {
  bool on;
  bool operator==(const FullScreen&) const = default;
};
struct View {
  int width, height, outerHeight;
  float dpi;
  bool operator==(const View&) const = default;
};
// Work on other threads taken as finished (the hard computer's plan).
struct WorkDone {
  bool on;
  bool operator==(const WorkDone&) const = default;
};
struct Extension {
  std::string name;
  bool present;
  bool operator==(const Extension&) const = default;
};
using Reading =
    std::variant<Time, Cursor, Buttons, Mods, Active, Focus, FullScreen, View, WorkDone, Extension>;

// What a platform answers between events, as of one moment of the run.
struct Machine {
  double time = 0;
  Point cursor;
  uint8_t buttons = 0;
  KeyModifiers mods;
  bool active = true, focus = true, fullScreen = false;
  View view{640, 480, 480, 96};
  // Recordings made before the window stopped waiting for work always waited.
  bool workDone = true;
  std::map<std::string, bool> extensions;

  void Apply(const Reading& r);
};

// A reading as a line writes it after its frame number or after "option".
std::string FormatReading(const Reading& r);

}  // namespace replay

// The options that shape a run, as recorded.
struct RunSettings {
  uint64_t seed = 0;
  double frameTime = 1.0 / 60;
  int width = 640, height = 480;
  bool start = false, fix1 = false;
  int selfplay = 0;
  std::optional<long long> frames;
  // Recordings made before the game spoke English were all in Russian.
  Language language = Language::Russian;
  // The opponent the run began with; older recordings played the normal computer.
  Level level = Level::Normal;
  bool twoPlayers = false;
  // The run hosted a friend over the network (written only then).
  bool host = false;
  bool operator==(const RunSettings&) const = default;
};

class Recording {
 public:
  struct Line {
    long long frame;
    std::variant<replay::Reading, Event, FriendEvent> what;
  };

  // Nothing on failure; error then names the line and its text.
  static std::optional<Recording> Parse(std::istream& in, std::string& error);
  static std::optional<Recording> Load(const std::string& path, std::string& error);

  const RunSettings& Settings() const { return settings_; }
  // The recording's format: 1 was written before the view's aids (see replay.cpp).
  int Format() const { return format_; }
  const std::vector<replay::Reading>& StartUp() const { return startUp_; }
  const std::vector<Line>& Lines() const { return lines_; }
  // The run ended after this frame (quit), or during it (the window closed).
  long long EndFrame() const { return endFrame_; }
  bool Closed() const { return closed_; }

 private:
  RunSettings settings_;
  int format_ = 0;
  std::vector<replay::Reading> startUp_;
  std::vector<Line> lines_;
  long long endFrame_ = 0;
  bool closed_ = false;
};

// Wraps the real platform for a recorded run: passes everything through,
// takes each reading once a frame and writes what the game saw; the run loop
// has it write the input as the game reads it.
class RecordingPlatform final : public Platform {
 public:
  // frameTime: the clock a replay assumes where no time is written.
  RecordingPlatform(Platform& inner, double frameTime, std::ostream& errors);
  ~RecordingPlatform() override;

  // Once start-up is done: opens the file and writes the settings and what
  // start-up read. False (reported) when the file cannot be opened.
  bool Start(const std::string& path, const RunSettings& settings);
  // A new frame: readings are taken afresh.
  void BeginFrame(long long frame);
  // Writes the end: the run ended after frame (quit) or during it (closed).
  // False when anything could not be written (reported when it happened).
  bool Finish(long long frame, bool closed);
  // Writes an input the game reads now (a window's closing is Finish's).
  void Write(const Input& in);

  bool IsHeadless() const override { return inner_.IsHeadless(); }
  double Now() const override;
  std::optional<Event> PollEvent() override { return inner_.PollEvent(); }
  void EndFrame() override { inner_.EndFrame(); }
  Point CursorPosition() const override;
  uint8_t MouseButtons() const override;
  KeyModifiers Modifiers() const override;
  bool WindowActive() const override;
  bool ViewHasFocus() const override;
  int ViewWidth() const override { return ReadView().width; }
  int ViewHeight() const override { return ReadView().height; }
  int WindowOuterHeight() const override { return ReadView().outerHeight; }
  float DotsPerInch() const override { return ReadView().dpi; }
  void SetCaption(const std::string& utf8) override { inner_.SetCaption(utf8); }
  std::string Caption() const override { return inner_.Caption(); }
  void SetFullScreen(bool on) override;
  bool IsFullScreen() const override;
  bool HasGLExtension(const std::string& name) const override;
  bool WorkFinished(bool finished) const override;
  void MessageBox(const std::string& utf8) override { inner_.MessageBox(utf8); }
  void Beep() override { inner_.Beep(); }
  const std::vector<std::string>& Notices() const override { return inner_.Notices(); }
  void SetWheelFlipped(bool flipped) override { inner_.SetWheelFlipped(flipped); }
  bool WheelFlipped() const override { return inner_.WheelFlipped(); }
  void InjectEvent(const Event& e) override { inner_.InjectEvent(e); }
  void WarpCursor(int x, int y) override { inner_.WarpCursor(x, y); }

 private:
  class Log;
  const replay::View& ReadView() const;
  // Takes a reading if this frame has not yet; writes it where it changed.
  template <typename Sample>
  void Take(size_t field, Sample sample) const;
  void WriteEvent(const Event& e);
  // A key going down or up, as a script line.
  void WriteKey(const std::string& name, KeyModifiers mods, bool down);

  Platform& inner_;
  double frameTime_;
  // Readings are a per-frame cache of the inner platform's answers.
  std::unique_ptr<Log> log_;
};

// Wraps the real platform for a replay: answers every reading from the
// recording and hands the recorded events to the game; drawing, the window
// and message boxes stay with the real platform.
class ReplayPlatform final : public Platform {
 public:
  ReplayPlatform(Platform& inner, const Recording& recording, std::ostream& errors);

  // Takes in this frame's readings and events; the friend's go to input, in
  // their places among the window's.
  void BeginFrame(long long frame, InputStream& input);
  // The recording ended after this frame.
  bool QuitAfter(long long frame) const;
  // True when the run stopped where the recording's did; otherwise error says where each stopped.
  bool EndedAsRecorded(long long frame, bool closed, std::string& error) const;

  bool IsHeadless() const override { return inner_.IsHeadless(); }
  double Now() const override { return machine_.time; }
  std::optional<Event> PollEvent() override;
  void EndFrame() override { inner_.EndFrame(); }
  Point CursorPosition() const override { return machine_.cursor; }
  uint8_t MouseButtons() const override { return machine_.buttons; }
  KeyModifiers Modifiers() const override { return machine_.mods; }
  bool WindowActive() const override { return machine_.active; }
  bool ViewHasFocus() const override { return machine_.focus; }
  int ViewWidth() const override { return machine_.view.width; }
  int ViewHeight() const override { return machine_.view.height; }
  int WindowOuterHeight() const override { return machine_.view.outerHeight; }
  float DotsPerInch() const override { return machine_.view.dpi; }
  void SetCaption(const std::string& utf8) override { inner_.SetCaption(utf8); }
  std::string Caption() const override { return inner_.Caption(); }
  void SetFullScreen(bool on) override;
  bool IsFullScreen() const override { return machine_.fullScreen; }
  bool HasGLExtension(const std::string& name) const override;
  // As the recorded run found it; the plan itself is made again, waited for.
  bool WorkFinished(bool) const override { return machine_.workDone; }
  void MessageBox(const std::string& utf8) override { inner_.MessageBox(utf8); }
  void Beep() override { inner_.Beep(); }
  const std::vector<std::string>& Notices() const override { return inner_.Notices(); }
  void SetWheelFlipped(bool flipped) override { inner_.SetWheelFlipped(flipped); }
  bool WheelFlipped() const override { return inner_.WheelFlipped(); }
  void InjectEvent(const Event& e) override;
  // The game reads the recorded cursor; the real one stays where the viewer has it.
  void WarpCursor(int, int) override {}

 private:
  Platform& inner_;
  const Recording& recording_;
  std::ostream& errors_;
  replay::Machine machine_;
  size_t next_ = 0;
  std::deque<Event> queue_;
  bool viewerClosed_ = false;
  mutable std::set<std::string> unknownExtensions_;  // each told of once
};

}  // namespace kv
