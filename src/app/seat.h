// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Who plays a side. The match speaks only of sides; the game gives each side
// a seat, and a seat is what a player does there: the person at this machine
// with the mouse and keys, the computer at a level, or a friend over the
// network.
namespace kv {

class Seat {
 public:
  virtual ~Seat() = default;
  // The person at this machine strikes this side's men.
  virtual bool TakesLocalInput() const = 0;
  // The computer plays this side: the match's rules say so from its start.
  virtual bool IsComputer() const { return false; }
  // The turn timer's tick, after the match's judgement; toChoose: this side
  // is to strike now and its men are at rest.
  virtual void TimerTick(bool /*toChoose*/) {}
  // Every frame, for work that comes to an end between the ticks.
  virtual void Frame() {}
  // One of this side's hits was struck.
  virtual void Struck() {}
};

}  // namespace kv
