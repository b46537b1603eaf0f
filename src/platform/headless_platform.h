// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The platform with no window, no GL and no audio device: a virtual clock that
// advances by a fixed frame time, input from a queue, notices recorded.
#include <deque>

#include "platform/platform.h"

namespace kv {

// Runs the game without a display by keeping in plain fields what a window system would report.
// InjectEvent updates the cursor, buttons and view size as it queues an event, so the direct
// queries already reflect events that PollEvent has yet to hand out. Time stands still until
// EndFrame counts another frame.
class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(double frameTime = 1.0 / 60, int width = 640, int height = 480);

  bool IsHeadless() const override { return true; }
  // Multiplied out from the frame count rather than summed, so rounding errors do not build up: at
  // 1/60 a frame, 90 frames give 1.5 seconds.
  double Now() const override { return frames_ * frameTime_; }
  std::optional<Event> PollEvent() override;
  void EndFrame() override { ++frames_; }
  double FrameTime() const { return frameTime_; }

  Point CursorPosition() const override { return cursor_; }
  uint8_t MouseButtons() const override { return buttons_; }
  KeyModifiers Modifiers() const override { return mods_; }
  bool WindowActive() const override { return true; }
  bool ViewHasFocus() const override { return true; }

  int ViewWidth() const override { return width_; }
  int ViewHeight() const override { return height_; }
  int WindowOuterHeight() const override { return height_; }
  float DotsPerInch() const override { return 96; }
  void SetCaption(const std::string& utf8) override { caption_ = utf8; }
  std::string Caption() const override { return caption_; }
  void SetFullScreen(bool on) override { fullScreen_ = on; }
  bool IsFullScreen() const override { return fullScreen_; }
  bool HasGLExtension(const std::string&) const override { return true; }
  bool WorkFinished(bool) const override { return true; }

  void MessageBox(const std::string& utf8) override { Note(utf8); }
  void Beep() override { Note("beep"); }

  void InjectEvent(const Event& e) override;
  // Queues no event, so the new position shows in CursorPosition but not through PollEvent.
  void WarpCursor(int x, int y) override { cursor_ = {x, y}; }

 private:
  double frameTime_;
  long long frames_ = 0;
  int width_, height_;
  std::deque<Event> queue_;
  Point cursor_;
  uint8_t buttons_ = 0;
  // The modifiers of the last injected mouse-down.
  KeyModifiers mods_;
  std::string caption_;
  bool fullScreen_ = false;
};

}  // namespace kv
