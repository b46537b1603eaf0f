// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A game with red to strike and the first hit kept, for playing whole hits
// through scripted input (the keys, a controller) and checking what they struck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_constants.h"
#include "app/script.h"
#include "game/stroke_rule.h"
#include "game_fixture.h"
#include "presentation/camera_control.h"
#include "presentation/floating_messages.h"
#include "util/translate.h"

namespace kv::test {

// What a hit struck, as the match told it: the man and the velocity he was given.
struct Struck {
  ManId man;
  Vec3 velocity;
  float cameraDistance;  // from the man, as the hit was struck
};

// Degrees from a to b seen from above, counter-clockwise (to the striker's left) positive.
inline double TurnBetween(Vec3 a, Vec3 b) {
  return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z) * 180 / M_PI;
}

inline Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

// Red (black) to strike, the computer white, the men at rest, the desk seen
// from red's end, no man chosen; what the first hit struck is kept.
struct KeyedGame {
  StartedGame started;
  Game& game = started.game;
  Match& match = game.match;
  std::optional<Struck> struck;
  std::ostringstream errors;

  KeyedGame() {
    game.StartNewMatch();
    started.RunSeconds(3);
    match.Arrange({Side::Black, Side::Black, {Side::White}, 8, 8, 0});
    game.ShowDeskView();
    started.RunFrames(1);
    game.followers.Follow([this](const MatchEvent& e, const MatchState&) {
      auto* hit = std::get_if<event::HitStruck>(&e);
      if (!hit || struck) return;
      SceneObject& man = game.desk.Men(hit->man.side).Child(static_cast<size_t>(hit->man.index));
      struck = Struck{hit->man, game.physics.LinearVelocity(*game.physics.BodyOf(man)),
                      DistanceToTarget(game.scene.camera)};
    });
  }
  KeyedGame(const KeyedGame&) = delete;
  KeyedGame& operator=(const KeyedGame&) = delete;

  SceneObject& Red(int index) { return game.desk.Black().Child(static_cast<size_t>(index)); }
  // Plays a script's actions, frame by frame, up to the last one's frame.
  void Play(const std::string& text) {
    std::string error;
    std::istringstream in(text);
    auto script = Script::Parse(in, error);
    ASSERT_TRUE(script) << error;
    long long last = script->Actions().back().frame;
    ScriptRunner runner(std::move(*script), started.platform, started.input, game, errors);
    for (long long f = 0; f <= last; ++f) {
      ASSERT_TRUE(runner.BeforeFrame(f)) << errors.str();
      started.RunFrames(1);
    }
  }
  // Lines that say this (English, as the code has it) in the game's language.
  int Says(const char* english) const {
    const auto& lines = game.messages->Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const MessageLine& l) {
      return l.text == ShownText(english);
    }));
  }
};

// The stroke's strength after a draw of so many frames (a 60th of a second
// each): one stroke in sixteen comes out a little off.
inline void ExpectStrength(float got, int drawFrames, const char* name) {
  float want = ai::kFullStrength * StrengthShare(drawFrames / 60.0f / Match::kDrawSeconds);
  bool asDrawn = std::fabs(got - want) < 0.01f * want;
  bool off = std::fabs(got - want * stroke::kPerturbFactor) < 0.01f * want ||
             std::fabs(got - want / stroke::kPerturbFactor) < 0.01f * want;
  EXPECT_TRUE(asDrawn || off) << name << ": " << got << " for " << want;
}

// A scripted hit and the stroke it should give.
struct StrokeRow {
  const char* name;
  std::string script;
  int man;        // red's index; left to right from red's end: 7, 6, ... 0
  double turn;    // degrees the aim turned left
  int draw;       // frames the draw was held
  float notches;  // the zoom, as wheel notches (negative nearer)
};

// Plays each row in a new game: its one hit strikes the man, turned, as
// strongly and from as near as the row says.
inline void ExpectStrokes(const std::vector<StrokeRow>& rows) {
  for (const StrokeRow& r : rows) {
    KeyedGame t;
    const Camera& cam = t.game.scene.camera;
    Vec3 aim = Level(t.Red(r.man).WorldPosition() - cam.position);
    float distance = Length(t.Red(r.man).WorldPosition() - cam.position);
    t.Play(r.script);
    ASSERT_TRUE(t.struck) << r.name;
    EXPECT_EQ(t.struck->man, (ManId{Side::Black, r.man})) << r.name;
    EXPECT_NEAR(TurnBetween(aim, Level(t.struck->velocity)), r.turn, 0.5) << r.name;
    ExpectStrength(Length(t.struck->velocity), r.draw, r.name);
    EXPECT_NEAR(t.struck->cameraDistance / distance, std::pow(camera::kZoomRatio, r.notches), 0.01)
        << r.name;
    EXPECT_EQ(t.game.match.roundHits(), 1) << r.name;  // one hit, however many draws
  }
}

}  // namespace kv::test
