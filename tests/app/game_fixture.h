// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A started game on the headless platform.
#include <memory>

#include "app/game.h"
#include "app/input_stream.h"
#include "app/run_loop.h"
#include "platform/headless_platform.h"
#include "presentation/match_show.h"
#include "resources/archive_password.h"

namespace kv {

// The turn as --dump-state numbers it, for checks that read it so.
enum class Turn {
  PersonToStrike = 0,
  PersonDrawing = 1,
  MenRolling = 2,
  ComputerDrawing = 3,
  ComputerToStrike = 4,
};

namespace test {

inline Turn TurnOf(const Match& match) { return static_cast<Turn>(TurnCode(match.state())); }

// Puts the match in the turn given: a person's turns go to a side that is not
// the computer's, the computer's to its side.
inline void SetTurn(Match& match, Turn turn) {
  const std::optional<Side>& computer = match.rules().computerSide;
  switch (turn) {
    case Turn::MenRolling: match.SetPhase(Phase::Rolling); return;
    case Turn::PersonToStrike:
    case Turn::PersonDrawing:
      if (computer && match.toMove() == *computer) match.SetToMove(Opposite(*computer));
      match.SetPhase(turn == Turn::PersonToStrike ? Phase::ToStrike : Phase::Drawing);
      return;
    case Turn::ComputerToStrike:
    case Turn::ComputerDrawing:
      if (computer) match.SetToMove(*computer);
      match.SetPhase(turn == Turn::ComputerToStrike ? Phase::ToStrike : Phase::Drawing);
      return;
  }
}

struct StartedGame {
  explicit StartedGame(Options o = WithSeed(),
                       std::unique_ptr<SoundSystem> sound = std::make_unique<SoundSystem>())
      : options(o), game(platform, options, std::move(sound)) {
    game.StartUp();
    game.StartClocks();
    game.show->SkipIntro();  // as --start does: the desk in view from the first frame
  }
  static Options WithSeed() {
    Options o;
    o.seed = 12345;
    o.assetDir = KV_TEST_ASSET_DIR;
    o.archivePassword = DefaultArchivePassword();
    // The game's own texts, as most tests compare them.
    o.language = Language::Russian;
    o.localeDir = KV_TEST_LOCALE_DIR;
    return o;
  }
  // Runs whole frames on the virtual clock.
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      while (auto in = input.Poll()) DispatchInput(game, *in);
      game.Tick();
      platform.EndFrame();
    }
  }
  void RunSeconds(double s) { RunFrames(static_cast<int>(s / platform.FrameTime() + 0.5)); }

  Options options;
  HeadlessPlatform platform;
  InputStream input{platform};  // the window's events and a friend's
  Game game;
};

}  // namespace test
}  // namespace kv
