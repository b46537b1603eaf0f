// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Long self-play: K seeded matches in one process, the computer on both
// sides, with the game's invariants checked every frame and after every hit.
// One line per match, then one JSON line. A broken invariant is named on
// standard error and counted; the run goes on (self-play abandons a stalled
// match and starts another) and exits with status 1. Status 2: the game could
// not start.
#include <malloc.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "app/self_play.h"
#include "platform/headless_platform.h"
#include "presentation/floating_messages.h"

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

// The walls stand at x, z = ±25.5 and the floor's top is at y = -1.5: a man's
// centre past either has gone through a static body.
constexpr float kWallLimit = 25.5f;
constexpr float kFloorTop = -1.5f;
// Matches before the heap is taken as settled (caches, first-use allocations),
// and how much the live heap may grow after that. Live bytes rather than the
// resident set: the allocator's high-water steps (a burst of frees and
// reallocations that lands a block higher) are not leaks, a leak is live.
constexpr int kWarmUpMatches = 5;
constexpr double kHeapSlackMiB = 1.0;
constexpr double kMiB = 1024.0 * 1024.0;
// Reports written out per invariant; later ones are only counted.
constexpr int kReportsPerInvariant = 3;

// How many announcement lines may be queued at once: a view's height of rows
// at the labels' spacing, from above the top edge (where a risen line is
// dropped) to the bottom, plus the one being added.
int MessageBound(const FloatingMessages& labels) {
  return static_cast<int>(std::ceil((labels.refHeight + labels.lineSpacing) / labels.lineSpacing)) +
         1;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

double LiveHeapMiB() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / kMiB;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(Vec3 v) {
  std::ostringstream s;
  s << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return s.str();
}

class Soak {
 public:
  Soak(int matches, uint64_t seed) : matches_(matches), seed_(seed) {}

  int Run() {
    Options options;
    options.headless = true;
    options.seed = seed_;
    options.assetDir = KV_ASSET_DIR;
    HeadlessPlatform platform(options.frameTime, options.width, options.height);
    Game game(platform, options);
    if (!game.StartUp()) {
      std::cerr << "soak: the game did not start (assets in " << KV_ASSET_DIR << "?)\n";
      return 2;
    }
    game.StartClocks();
    SelfPlay self(game, matches_, narration_);
    self.onHitAtRest = [&](double settle) { HitAtRest(settle); };
    Clock::time_point start = Clock::now();
    matchStart_ = start;

    bool playing = false, more = true;
    while (more) {
      game.Tick();
      CheckFrame(game);
      if (playing && game.match.over()) MatchEnded(game);
      int stallsBefore = self.Stalls();
      MatchState stateBefore = game.match.state();
      more = self.AfterFrame();
      if (self.Stalls() > stallsBefore) MatchAbandoned(game, stateBefore);
      playing = !game.match.over();
      platform.EndFrame();
    }
    std::cout << Summary(game, self, Seconds(Clock::now() - start)).dump() << std::endl;
    game.Close();
    return violations_.empty() ? 0 : 1;
  }

 private:
  void Violate(const std::string& name, const std::string& detail) {
    // Once per match: a man past a wall stays there for many frames.
    if (!brokenThisMatch_.insert(name).second) return;
    if (++violations_[name] <= kReportsPerInvariant)
      std::cerr << "soak: invariant " << name << " broken in match " << matchesDone_ + 1
                << " after hit " << hitsThisMatch_ << ": " << detail << '\n';
  }

  void CheckMen(const SceneObject& side) {
    for (size_t i = 0; i < side.ChildCount(); ++i) {
      const SceneObject& m = side.Child(i);
      Vec3 p = m.Position();
      std::string who = side.Name() + " " + std::to_string(i) + " at " + Describe(p);
      if (!Finite(p) || !Finite(m.Direction()) || !Finite(m.Up()))
        Violate("pose_not_finite", who);
      else if (std::abs(p.x) > kWallLimit || std::abs(p.z) > kWallLimit)
        Violate("man_outside_walls", who);
      else if (p.y < kFloorTop)
        Violate("man_below_floor", who);
    }
  }

  void CheckFrame(Game& game) {
    if (game.desk.HasMen()) {
      CheckMen(game.desk.White());
      CheckMen(game.desk.Black());
    }
    if (game.messages) {
      int n = game.messages->MessageCount();
      maxMessages_ = std::max(maxMessages_, n);
      if (n > MessageBound(*game.messages))
        Violate("too_many_messages", std::to_string(n) + " lines queued, bound " +
                                         std::to_string(MessageBound(*game.messages)));
    }
    // Every turn state must move on: a rolling hit comes to rest within the
    // self-play's limit, any other state is left before its idle limit.
    double now = game.physics.Time();
    int turnState = TurnCode(game.match.state());
    if (turnState != turnState_ || game.match.over()) {
      turnState_ = turnState;
      turnSince_ = now;
    }
    bool rolling = game.match.phase() == Phase::Rolling;
    if (now - turnSince_ > (rolling ? SelfPlay::kStallSeconds : SelfPlay::kIdleSeconds)) {
      Violate(rolling ? "hit_not_at_rest" : "turn_state_stall",
              "turn state " + std::to_string(turnState_) + " for " +
                  std::to_string(now - turnSince_) + " s");
      turnSince_ = now;
    }
  }

  void HitAtRest(double settle) {
    ++hitsThisMatch_;
    ++hits_;
    maxSettle_ = std::max(maxSettle_, settle);
    if (settle > SelfPlay::kStallSeconds)
      Violate("hit_not_at_rest", "came to rest after " + std::to_string(settle) + " s");
  }

  // Self-play gave up on a match and started another: named here unless the
  // frame checks already named the stall.
  void MatchAbandoned(Game& game, const MatchState& before) {
    if (!brokenThisMatch_.count("hit_not_at_rest") && !brokenThisMatch_.count("turn_state_stall")) {
      if (before.phase == Phase::Rolling)
        Violate("hit_not_at_rest", "self-play's limit");
      else if (hitsThisMatch_ > SelfPlay::kStallHits)
        Violate("match_without_winner", std::to_string(hitsThisMatch_) + " hits");
      else
        Violate("turn_state_stall",
                "self-play's limit in turn state " + std::to_string(TurnCode(before)));
    }
    std::printf("match %d abandoned after %d hits\n", matchesDone_ + 1, hitsThisMatch_);
    NextMatch(game);
  }

  void MatchEnded(Game& game) {
    ++matchesDone_;
    const Match::Tally& t = game.match.tally();
    bool whiteWon = t.whiteMatchWins > lastWhiteWins_;
    lastWhiteWins_ = t.whiteMatchWins;
    double rss = ResidentMiB(), heap = LiveHeapMiB();
    if (matchesDone_ == 1) rssFirst_ = rss;
    rssLast_ = rss;
    rssMax_ = std::max(rssMax_, rss);
    heapLast_ = heap;
    heapMax_ = std::max(heapMax_, heap);
    if (matchesDone_ == std::min(kWarmUpMatches, matches_)) heapSettled_ = heap;
    if (heapSettled_ && heap > *heapSettled_ + kHeapSlackMiB)
      Violate("memory_growth", "live heap " + std::to_string(heap) + " MiB, " +
                                   std::to_string(*heapSettled_) + " MiB after warm-up");
    Clock::time_point now = Clock::now();
    std::printf(
        "match %d: %s won, %d rounds, %d hits, %.1f s simulated in %.1f s, rss %.1f MiB, heap "
        "%.2f MiB\n",
        matchesDone_, whiteWon ? "white" : "black", t.rounds - lastRounds_, hitsThisMatch_,
        game.physics.Time() - lastSim_, Seconds(now - matchStart_), rss, heap);
    std::fflush(stdout);
    NextMatch(game);
  }

  void NextMatch(Game& game) {
    if (!brokenThisMatch_.empty())
      std::cerr << "soak: self-play's account of that match:\n" << narration_.str();
    brokenThisMatch_.clear();
    narration_.str({});
    lastRounds_ = game.match.tally().rounds;
    lastSim_ = game.physics.Time();
    hitsThisMatch_ = 0;
    matchStart_ = Clock::now();
  }

  nlohmann::json Summary(Game& game, const SelfPlay& self, double wall) const {
    return {{"matches", matchesDone_},
            {"seed", seed_},
            {"hits", hits_},
            {"rounds", game.match.tally().rounds},
            {"white_match_wins", game.match.tally().whiteMatchWins},
            {"black_match_wins", game.match.tally().blackMatchWins},
            {"stalls", self.Stalls()},
            {"max_settle_seconds", maxSettle_},
            {"max_messages", maxMessages_},
            {"sim_seconds", game.physics.Time()},
            {"wall_seconds", wall},
            {"rss_first_mib", rssFirst_},
            {"rss_last_mib", rssLast_},
            {"rss_max_mib", rssMax_},
            {"heap_settled_mib", heapSettled_.value_or(0)},
            {"heap_last_mib", heapLast_},
            {"heap_max_mib", heapMax_},
            {"sound_record", game.sound->Plays().size()},
            {"violations", violations_}};
  }

  int matches_;
  uint64_t seed_;
  std::ostringstream narration_;  // self-play's own account, shown for a broken match
  std::map<std::string, int> violations_;
  std::set<std::string> brokenThisMatch_;
  int matchesDone_ = 0, hits_ = 0, hitsThisMatch_ = 0, maxMessages_ = 0;
  int lastRounds_ = 0, lastWhiteWins_ = 0;
  double lastSim_ = 0, maxSettle_ = 0;
  int turnState_ = 0;
  double turnSince_ = 0;
  double rssFirst_ = 0, rssLast_ = 0, rssMax_ = 0;
  double heapLast_ = 0, heapMax_ = 0;
  std::optional<double> heapSettled_;
  Clock::time_point matchStart_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Self-play soak: many matches with the game's invariants checked"};
  int matches = 20;
  uint64_t seed = 1;
  app.add_option("--matches", matches, "matches to play")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "seed of the game's random generator");
  CLI11_PARSE(app, argc, argv);
  try {
    return Soak(matches, seed).Run();
  } catch (const std::exception& e) {
    std::cerr << "soak: " << e.what() << '\n';
    return 2;
  }
}
