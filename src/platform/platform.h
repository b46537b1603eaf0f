// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What the game needs from the machine: a clock, input, a window to draw in,
// message boxes and a beep. The SDL window and the headless twin provide it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kv {

enum class MouseButton : uint8_t { Left = 1, Right = 2, Middle = 4 };

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
  bool operator==(const KeyModifiers&) const = default;
};

// Window events, in window pixels (origin top left, y down).
struct MouseDownEvent {
  MouseButton button;
  int x, y;
  KeyModifiers mods;
};
struct MouseUpEvent {
  MouseButton button;
  int x, y;
  KeyModifiers mods;
};
struct MouseMoveEvent {
  int x, y;
};
struct WheelEvent {
  int delta;
};  // 120 per notch, positive farther: the wheel turned away from the player,
    // or towards them while the wheel is flipped (SetWheelFlipped)
struct KeyDownEvent {
  std::string key;
  KeyModifiers mods;
};  // pressed; a held key's repeats are no events
struct KeyUpEvent {
  std::string key;
  KeyModifiers mods;
};  // SDL key names: "F1", "Pause"
// A game controller's button or stick, by SDL's controller names ("a",
// "leftshoulder", "dpleft"; "leftx", "righty", "lefttrigger"); pad: which
// controller, a number new at each plugging in.
struct PadButtonEvent {
  int pad;
  std::string button;
  bool down;
};
struct PadAxisEvent {
  int pad;
  std::string axis;
  float value;  // -1 to 1; a stick's y is positive towards the player
};
struct TextEvent {
  std::string utf8;
};
struct ResizeEvent {
  int width, height;
};
struct QuitEvent {};
using Event =
    std::variant<MouseDownEvent, MouseUpEvent, MouseMoveEvent, WheelEvent, KeyDownEvent, KeyUpEvent,
                 PadButtonEvent, PadAxisEvent, TextEvent, ResizeEvent, QuitEvent>;

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Where the window is and how big, out of full screen (screen pixels).
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlace&) const = default;
};

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};
// The size of a first window on a desktop whose usable area is this big: a
// good share of it in the desktop's shape, never below the 640x480 the
// game's layout is designed for.
WindowSize ShareOfDesktop(WindowSize usable);

class Platform {
 public:
  virtual ~Platform() = default;

  virtual bool IsHeadless() const = 0;
  // Seconds on the platform's clock: real time in the window, frames times the
  // fixed frame time headless.
  virtual double Now() const = 0;
  // Next pending window event, if any.
  virtual std::optional<Event> PollEvent() = 0;
  // Presents the drawn frame (or advances the virtual clock headless). A
  // window keeps frames to the display's pace; headless runs as fast as it can.
  virtual void EndFrame() = 0;
  // False while the window is minimised or hidden: nothing need be drawn.
  virtual bool WindowShown() const { return true; }
  // Nothing moves that the player must follow closely (the game is paused):
  // a window may show fewer frames. It changes nothing the game reads.
  virtual void SetIdle(bool /*idle*/) {}

  // Cursor in screen pixels and the buttons held, read directly rather than
  // from events so a drag keeps working outside the window.
  virtual Point CursorPosition() const = 0;
  virtual uint8_t MouseButtons() const = 0;  // MouseButton bits
  virtual KeyModifiers Modifiers() const = 0;
  virtual bool WindowActive() const = 0;
  virtual bool ViewHasFocus() const = 0;

  // Client area of the window: the 3D view.
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  // The window's outer height, borders included.
  virtual int WindowOuterHeight() const = 0;
  virtual float DotsPerInch() const = 0;  // 96 when unknown
  virtual void SetCaption(const std::string& utf8) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual bool IsFullScreen() const = 0;
  // The window's place as it is, or was before full screen; none without a window.
  virtual std::optional<WindowPlace> WindowedPlace() const { return std::nullopt; }
  virtual bool HasGLExtension(const std::string& name) const = 0;
  // Whether work on other threads counts as finished this frame, given whether
  // it is: a window draws on meanwhile, a headless run waits for it so that it
  // plays out the same every time.
  virtual bool WorkFinished(bool finished) const { return finished; }

  // Modal message box with an OK button; text in UTF-8.
  virtual void MessageBox(const std::string& utf8) = 0;
  virtual void Beep() = 0;
  // Every message box and beep so far, for tests and checks ("beep" for a beep);
  // a platform that wraps another reports the other's.
  virtual const std::vector<std::string>& Notices() const { return notices_; }

  // The real wheel's notches are told the other way round from now on;
  // input put into the queue is not.
  virtual void SetWheelFlipped(bool flipped) { wheelFlipped_ = flipped; }
  virtual bool WheelFlipped() const { return wheelFlipped_; }

  // Puts an event into the same queue real input arrives in (scripted input).
  virtual void InjectEvent(const Event& e) = 0;
  // Moves the cursor (window pixels) as a person would.
  virtual void WarpCursor(int x, int y) = 0;

 protected:
  // Records a notice and prints it to standard error.
  void Note(const std::string& what);

 private:
  std::vector<std::string> notices_;
  bool wheelFlipped_ = false;
};

}  // namespace kv
