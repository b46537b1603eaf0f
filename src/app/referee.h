// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Where a match is run. Usually here: this machine's world moves the men, its
// rules judge them, it starts the matches and strikes the person's hits. A
// guest follows the host's match instead: the men stand where the host has
// them, the host judges and starts, and the person's strokes go to the host.
// The seats choose the referee with the opponent.
#include <functional>

#include "game/side.h"
#include "util/math_util.h"

namespace kv {

class Game;

class MatchReferee {
 public:
  virtual ~MatchReferee() = default;
  // A frame of the world.
  virtual void Step(double deltaTime) = 0;
  // The turn timer's judgement; true when the side to strike, its men at
  // rest, is to choose its hit now.
  virtual bool Judge() = 0;
  // Whether this machine begins its matches (the red button, Space, a friend joining).
  virtual bool StartsMatches() const = 0;
  // The person released the cue drawn this share of the whole draw.
  virtual void StrikeDrawn(float drawnFraction) = 0;
  // The side this machine's person plays in a match the given side opened.
  virtual Side HomeSide(Side opening) const = 0;
};

class LocalReferee final : public MatchReferee {
 public:
  explicit LocalReferee(Game& game) : game_(game) {}
  void Step(double deltaTime) override;
  bool Judge() override;
  bool StartsMatches() const override { return true; }
  void StrikeDrawn(float drawnFraction) override;
  Side HomeSide(Side opening) const override { return opening; }

 private:
  Game& game_;
};

class FollowedReferee final : public MatchReferee {
 public:
  explicit FollowedReferee(Game& game) : game_(game) {}
  void Step(double) override {}  // the host tells where the men are
  bool Judge() override;
  bool StartsMatches() const override { return false; }
  void StrikeDrawn(float drawnFraction) override;
  // The host's person plays the side that opened.
  Side HomeSide(Side opening) const override { return Opposite(opening); }

  // Takes the person's stroke to the host: the man's index in his side, the
  // stroke's direction (unit length) and the seconds the cue was drawn.
  std::function<void(int man, Vec3 direction, float seconds)> sendStrike;

 private:
  Game& game_;
};

}  // namespace kv
