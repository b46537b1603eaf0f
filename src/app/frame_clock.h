// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The game's clocks read from the platform's: the frame clock, whose scene
// time starts when the window is first shown, and the count of frames drawn
// that the window's caption shows as a rate.

namespace kv {

class FrameClock {
 public:
  // Once, however often the window is shown again.
  bool Started() const { return started_; }
  void Start(double now) {
    started_ = running_ = true;
    start_ = last_ = now;
  }
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  // Seconds of scene time at the last frame.
  double SceneTime() const { return last_ - start_; }
  // The frame at `now`: its length and its scene time. The clock stands at
  // the last frame until the frame is over (EndFrame).
  double FrameLength(double now) const { return now - last_; }
  double SceneTimeAt(double now) const { return now - start_; }
  void EndFrame(double now) { last_ = now; }

 private:
  bool started_ = false, running_ = false;
  double start_ = 0, last_ = 0;
};

class FrameRate {
 public:
  void Start(double now) { since_ = now; }
  void FrameDrawn() { ++frames_; }
  // Frames a second since the last reading; the count starts again.
  double Read(double now) {
    double span = now - since_;
    double rate = span > 0 ? static_cast<double>(frames_) / span : 0;
    frames_ = 0;
    since_ = now;
    return rate;
  }

 private:
  long long frames_ = 0;
  double since_ = 0;
};

}  // namespace kv
