// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A friend over the network. On the host the friend is the second of two
// players, whose strikes come over the network and go through the same
// strike path as the person's; the host's rules judge them. On the guest the
// game shows the host's match: the men stand where the host has them, the
// host's events are shown as the game's own, and the person's strokes go to
// the host instead of to the world.
#include "app/remote_seat.h"

#include <algorithm>

#include "app/game.h"
#include "game/stroke_rule.h"
#include "presentation/cue.h"
#include "presentation/match_show.h"

namespace kv {

bool RemoteSeat::FriendSeated() const { return game_.seats.FriendPlays(); }

bool RemoteSeat::MayStrike(int man, std::string& why) const {
  const Game& g = game_;
  if (!FriendSeated()) {
    why = "no friend plays here";
  } else if (g.match.over() || !g.match.state().PersonToStrike() ||
             g.match.toMove() == g.HomeSide()) {
    why = "a strike out of turn";
  } else if (g.state.paused) {
    why = "a strike while the game is paused";
  } else {
    const SceneObject& side = g.desk.Men(Opposite(g.HomeSide()));
    if (man < 0 || man >= static_cast<int>(side.ChildCount()) ||
        !g.desk.IsManInPlay(side.Child(man).Position()))
      why = "man " + std::to_string(man) + " is not in play";
    else
      return true;
  }
  return false;
}

void RemoteSeat::Strike(int man, Vec3 direction, float seconds) {
  std::string why;
  if (!MayStrike(man, why)) return;
  Game& g = game_;
  Side side = Opposite(g.HomeSide());
  SceneObject& struck = g.desk.Men(side).Child(man);
  float fraction = std::clamp(seconds / Match::kDrawSeconds, 0.0f, 1.0f);
  auto [strength, loudness] = StrokeOfDraw(fraction, g.random);
  g.match.Strike({{side, man}, Normalize(direction) * strength, struck.WorldPosition(), loudness});
}

void RemoteSeat::Act(const FriendEvent& e) {
  switch (e.kind) {
    case FriendEvent::Kind::Joined: return Joined();
    case FriendEvent::Kind::Strike: return Strike(e.man, {e.x, e.y, e.z}, e.seconds);
    case FriendEvent::Kind::Left: return Left();
  }
}

void RemoteSeat::Joined() {
  Game& g = game_;
  // A host that chose another opponent turns friends away.
  if (g.features.networkKey && !g.opponentChoice.NetworkChosen()) return;
  g.seats.SitRemote(false);
  g.seats.computer.StopThinking();
  g.seats.computer.Forget();
  if (g.show) g.show->SkipIntro();
  // A match the person had begun against the computer gives way to the friend's.
  g.match.Abandon();
  g.StartNewMatch();
  if (g.show && g.features.viewAids) g.ShowDeskView();
}

void RemoteSeat::Left() {
  Game& g = game_;
  if (!FriendSeated()) return;
  g.seats.SitComputer();
  // The host plays on against the computer at the normal level.
  g.seats.computer.level = Level::Normal;
  g.opponentChoice.Seated();
  // The computer takes the friend's side at once, in the turn it stands in.
  g.match.ChangeRules(g.seats.Rules(g.HomeSide()));
}

void RemoteSeat::FollowHost(bool on) {
  Game& g = game_;
  if (g.seats.FollowsHost() == on) return;
  if (on)
    g.seats.SitRemote(true);
  else
    g.seats.SitComputer();
  g.opponentChoice.Seated();
  g.seats.computer.StopThinking();
  g.seats.computer.Forget();
  if (on) {
    if (g.show) g.show->SkipIntro();
    if (!g.desk.HasMen()) g.desk.SetUpMen(1, 1);
    if (g.cue) g.cue->Show(false);
    return;
  }
  // Back to a game of its own, against the computer, the men set up afresh
  // however the host's poses left them.
  g.desk.TurnMenAsMade();
  g.seats.GiveUpNetwork();
  g.opponentChoice.Apply();
  g.match.Abandon();
  g.StartNewMatch();
}

}  // namespace kv
