// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The real window: SDL2 with an OpenGL 2.1 compatibility context.
#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace kv {

class SdlPlatform final : public Platform {
 public:
  // Throws std::runtime_error with SDL's reason when no window can be made,
  // and when no display is found rather than run unseen in SDL's offscreen
  // driver (unless SDL_VIDEODRIVER asks for it). Ends the process when the
  // display does not answer within kDisplayAnswer.
  // fixedFrameTime > 0: the clock advances by exactly that much per frame,
  // whatever the real time, so a scripted run is repeatable.
  // position: the window's top left on the screen; none: centred.
  // A width or height of 0: a share of the desktop's usable area.
  SdlPlatform(int width, int height, bool modal, double fixedFrameTime = 0,
              std::optional<Point> position = std::nullopt, bool fullScreen = false);
  ~SdlPlatform() override;

  bool IsHeadless() const override { return false; }
  double Now() const override;
  std::optional<Event> PollEvent() override;
  void EndFrame() override;
  bool WindowShown() const override;
  void SetIdle(bool idle) override { idle_ = idle; }

  Point CursorPosition() const override;
  uint8_t MouseButtons() const override;
  KeyModifiers Modifiers() const override;
  bool WindowActive() const override;
  bool ViewHasFocus() const override { return WindowActive(); }

  int ViewWidth() const override;
  int ViewHeight() const override;
  int WindowOuterHeight() const override;
  float DotsPerInch() const override { return dpi_; }
  void SetCaption(const std::string& utf8) override { SDL_SetWindowTitle(window_, utf8.c_str()); }
  std::string Caption() const override { return SDL_GetWindowTitle(window_); }
  void SetFullScreen(bool on) override;
  bool IsFullScreen() const override;
  std::optional<WindowPlace> WindowedPlace() const override;
  bool HasGLExtension(const std::string& name) const override;

  void MessageBox(const std::string& utf8) override;
  void Beep() override { Note("beep"); }

  void InjectEvent(const Event& e) override;
  void WarpCursor(int x, int y) override { SDL_WarpMouseInWindow(window_, x, y); }

  // True when a display can be opened at all.
  static bool DisplayAvailable();

  static constexpr std::chrono::seconds kDisplayAnswer{10};

 private:
  using Clock = std::chrono::steady_clock;
  // Waits until the next frame is due.
  void Pace(bool shown);
  // A controller's event as the game names it; SDL's own bookkeeping on
  // plugging in and out.
  std::optional<Event> PadEvent(const SDL_Event& e);

  using Pad = std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)>;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool modal_;
  float dpi_ = 96;
  Uint64 start_ = 0;
  double fixedFrameTime_ = 0;
  long long frames_ = 0;
  // Events put in by scripted input wait in SDL's own queue under this type.
  Uint32 injectedType_ = 0;
  // Buttons held by scripted input, which the real mouse state cannot show.
  uint8_t scriptedButtons_ = 0;
  // Frame pacing: at most one frame each refresh of the display.
  Clock::duration refreshPeriod_{};
  Clock::time_point frameEnd_;
  bool idle_ = false;
  // The window's place before it went full screen.
  WindowPlace windowed_;
  std::map<SDL_JoystickID, Pad> pads_;  // those plugged in, by SDL's instance id
};

}  // namespace kv
