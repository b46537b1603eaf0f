// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What the player sees and hears of the match: it applies the match's events
// as texts with their hold times, sounds, the banner and the camera's intro
// flight and orbit. It decides nothing about the rules.
#include <functional>
#include <optional>
#include <string>

#include "game/match_state.h"

namespace kv {

class Cue;
class FloatingMessages;
class Platform;
class Scene;
class Desk;
class SceneObject;
struct SceneParts;
class SoundSystem;

// The camera before play: none (the player's view), the fly-in from high
// above, or the slow orbit after it and after a match. Dumped as 0, 1, 2.
enum class Intro { None = 0, FlyIn = 1, Orbit = 2 };

class MatchShow {
 public:
  struct Parts {
    Scene& scene;
    const Desk& desk;
    const SceneParts& places;
    FloatingMessages& messages;
    SoundSystem& sound;
    Platform& platform;
    Cue* cue = nullptr;  // none when its model could not be made
    // Loads a picture into the scene's library; false when there is none.
    std::function<bool(const std::string&)> loadPicture;
  };
  explicit MatchShow(Parts parts);

  void SetCue(Cue* cue) { parts_.cue = cue; }

  // Shows one of the match's events, as the match stands after it, to the
  // player of the home side (two people: the side that opened the match).
  void Apply(const MatchEvent& event, const MatchState& state, Side home);

  // A side's name and winner texts (cp1251, in the player's language): by
  // colour between two people, else "you" and the computer.
  static std::string SideName(const MatchState& state, Side side);
  // A round's winner, and the match's.
  static std::string WonText(const MatchState& state, Side winner);
  static std::string MatchWonText(const MatchState& state, Side winner);
  // The line that tells a round's result from the match's: the round won,
  // lost or drawn (none: drawn), and the match going on.
  static std::string RoundGoesOnText(const MatchState& state, std::optional<Side> winner);

  // Puts a picture on the banner; false (banner unchanged) when there is none.
  bool LoadBannerPicture(const std::string& name);
  // The game's own banner, its subtitle in the player's language (in Russian
  // where the archive has no other).
  void ShowTitleBanner();
  // The language changed: the game's own banner, while shown, follows it.
  void LanguageChanged();
  // The banner faces the black player from one corner, or the white one.
  void PlaceBanner(bool blackSide);

  void SetIntro(Intro intro);
  Intro intro() const { return intro_; }
  void StepIntro(double dt);
  // Straight to the desk: no flight, the camera at its start place.
  void SkipIntro();

  // The developer's notice when the computer's hit is weakened in the person's favour.
  bool handicapNotice = false;
  // A draw held too long is dropped with a word to the player.
  bool tellDroppedDraw = true;
  // A round's result that does not end the match says so, under its score.
  bool labelRounds = false;

 private:
  void AddScoreLines(const MatchState& state, const MatchScore& score);
  void ShowMatchWon(const MatchState& state, Side winner, const MatchScore& score);
  void AnnounceTurn(const MatchState& state, Side toMove);
  void ShowStroke(const MatchState& state, const event::HitStruck& hit);

  Parts parts_;
  SceneObject& banner_;
  SceneObject& bannerPlate_;
  SceneObject& ground_;  // the computer's stroke and the set-up sound from here
  SceneObject& moon_;
  Intro intro_ = Intro::None;
  bool titleBannerShown_ = false;
};

}  // namespace kv
