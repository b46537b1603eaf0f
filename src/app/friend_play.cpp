// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A friend over the network. On the host the friend is the second of two
// players, whose strikes come over the network and go through the same
// strike path as the person's; the host's rules judge them. On the guest the
// game shows the host's match: the men stand where the host has them, the
// host's events are shown as the game's own, and the person's strokes go to
// the host instead of to the world.

#include "app/game.h"
#include "presentation/cue.h"
#include "presentation/match_show.h"

namespace kv {

void Game::FriendActed(const FriendEvent& e) {
  switch (e.kind) {
    case FriendEvent::Kind::Joined: return FriendJoined();
    case FriendEvent::Kind::Strike: return seats.remote.Strike(e.man, {e.x, e.y, e.z}, e.seconds);
    case FriendEvent::Kind::Left: return FriendLeft();
  }
}

void Game::FriendJoined() {
  // A host that chose another opponent turns friends away.
  if (features.networkKey && seats.chosen != Opponent::Network) return;
  seats.SitRemote(false);
  seats.computer.StopThinking();
  seats.computer.Forget();
  if (show) show->SkipIntro();
  // A match the person had begun against the computer gives way to the friend's.
  match.Abandon();
  StartNewMatch();
  if (show && features.viewAids) ShowDeskView();
}

void Game::FriendLeft() {
  if (!seats.FriendPlays()) return;
  seats.SitComputer();
  // The host plays on against the computer at the normal level.
  seats.computer.level = Level::Normal;
  Seated();
  // The computer takes the friend's side at once, in the turn it stands in.
  match.ChangeRules(seats.Rules(HomeSide()));
}

void Game::FollowHost(bool on) {
  if (seats.FollowsHost() == on) return;
  if (on)
    seats.SitRemote(true);
  else
    seats.SitComputer();
  Seated();
  seats.computer.StopThinking();
  seats.computer.Forget();
  if (on) {
    if (show) show->SkipIntro();
    if (!desk.HasMen()) desk.SetUpMen(1, 1);
    matchStarted_ = true;  // the host's is in play: nothing to start here
    if (cue) cue->Show(false);
    return;
  }
  // Back to a game of its own, against the computer, the men set up afresh
  // however the host's poses left them.
  desk.TurnMenAsMade();
  GiveUpNetwork();
  ApplyOpponent();
  match.Abandon();
  StartNewMatch();
}

void Game::GiveUpNetwork() {
  if (seats.chosen == Opponent::Network) seats.chosen = Opponent::Normal;
}

}  // namespace kv
