// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The hard computer's decisions over seeded self-play: white plays hard,
// black at the level given. Prints the wall time of every decision's
// distribution (median, 90th percentile, largest) and how often a plan came
// true (the men it expected off each side are the men that went off), then
// the self-play summary. Budget on a two-core machine: median <= 1.0 s,
// largest <= 2.0 s; plans true >= 90 %.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "app/options.h"
#include "app/self_play.h"
#include "platform/headless_platform.h"

namespace {

using namespace kv;

double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The hard computer's decision times and plan agreement in self-play."};
  int matches = 1;
  uint64_t seed = 1;
  std::string other = "normal";
  app.add_option("--matches", matches, "matches to play")->check(CLI::Range(1, 1000));
  app.add_option("--seed", seed, "seed of the game's random generator");
  app.add_option("--black", other, "black's level: easy, normal or hard");
  CLI11_PARSE(app, argc, argv);
  std::optional<Level> black = ParseLevel(other);
  if (!black) {
    std::cerr << "hard_decisions: --black: expected easy, normal or hard\n";
    return 2;
  }

  Options options;
  options.headless = true;
  options.seed = seed;
  options.assetDir = KV_ASSET_DIR;
  HeadlessPlatform platform(options.frameTime, options.width, options.height);
  Game game(platform, options);
  if (!game.StartUp()) {
    std::cerr << "hard_decisions: the game did not start (assets in " << KV_ASSET_DIR << "?)\n";
    return 2;
  }
  game.StartClocks();
  std::ostringstream narration;
  SelfPlay self(game, matches, narration);
  self.levelWhite = Level::Hard;
  self.levelBlack = *black;
  while (true) {
    game.Tick();
    bool more = self.AfterFrame();
    platform.EndFrame();
    if (!more) break;
  }
  std::vector<double> d = self.DecisionSeconds();
  std::sort(d.begin(), d.end());
  std::printf("decisions %zu  median %.3f s  90th percentile %.3f s  largest %.3f s\n", d.size(),
              Quantile(d, 0.5), Quantile(d, 0.9), d.empty() ? 0.0 : d.back());
  int judged = self.PlansJudged(), right = self.PlansCameTrue();
  std::printf("plans judged %d  came true %d  (%.1f %%)\n", judged, right,
              judged ? 100.0 * right / judged : 0.0);
  std::cout << self.Summary(0) << '\n';
  game.Close();
  return self.Stalls() > 0 ? 3 : 0;
}
