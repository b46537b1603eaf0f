// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A periodic timer on any clock: fires once per interval, and restarting it
// puts the next firing a full interval away.
namespace kv {

class IntervalTimer {
 public:
  explicit IntervalTimer(double interval) : interval_(interval) {}
  void Start(double now) {
    enabled_ = true;
    next_ = now + interval_;
  }
  void Stop() { enabled_ = false; }
  bool Enabled() const { return enabled_; }
  // Stops and starts again: the next firing is a full interval from now.
  void Restart(double now) { Start(now); }
  // True once for each elapsed interval; a long stall fires once, not in a burst.
  bool Due(double now) {
    if (!enabled_ || now < next_) return false;
    next_ += interval_;
    if (next_ <= now) next_ = now + interval_;
    return true;
  }

 private:
  double interval_;
  double next_ = 0;
  bool enabled_ = false;
};

}  // namespace kv
