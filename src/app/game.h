// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The main window's game: it owns the state, the scene, the physics world and
// the game's parts, and runs start-up, the frame callback, the turn timer and
// teardown.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_clock.h"
#include "app/friend_input.h"
#include "app/game_state.h"
#include "app/key_commands.h"
#include "app/match_event_followers.h"
#include "app/menu.h"
#include "app/opponent.h"
#include "app/opponent_choice.h"
#include "app/options.h"
#include "app/recording_features.h"
#include "app/rolling_sound.h"
#include "app/seats.h"
#include "audio/sound.h"
#include "game/desk.h"
#include "game/level.h"
#include "game/match.h"
#include "physics/world.h"
#include "platform/platform.h"
#include "presentation/scenery.h"
#include "presentation/scenery_layout.h"
#include "presentation/status_line.h"
#include "scene/scene.h"
#include "util/interval_timer.h"
#include "util/random.h"

namespace kv {

// Held by pointer: made at start-up.
class AssetLoader;
class Cue;
class FloatingMessages;
class MatchShow;
class PushButton;
struct PlayerFiles;
struct Settings;

// Where the assets are: the chosen folder; else the current folder when it
// holds Files.zip; else the program's own folder when that does; else the
// current folder (loose files).
std::filesystem::path AssetDirectory(const std::string& chosen);
// Where the compiled catalogues of texts are: the chosen folder; else
// "locale" beside the program (the build tree); else the one installed with it.
std::filesystem::path LocaleDirectory(const std::string& chosen);
// Every text from now on in this language; when its catalogue is not in the
// folder, standard error says so and the texts stay English.
void UseLanguage(Language language, const std::filesystem::path& catalogues);

// The line that tells how to start (UTF-8), shown until a run's first match begins.
std::string StartPromptText();
// The start prompt's top, as a share of the view's height: low in the view.
inline constexpr float kStartPromptRow = 0.86f;

class Game {
 public:
  // Lays the scene out and creates the physics world with its fixed bodies,
  // as the window does before start-up runs.
  Game(Platform& platform, const Options& options,
       std::unique_ptr<SoundSystem> soundOutput = std::make_unique<SoundSystem>());
  ~Game();

  // --- life
  // Start-up; false when the program must end (assets missing).
  bool StartUp();
  // The window is shown: the frame clock and the turn timer start, and the
  // island's sound; once, however often it is shown again.
  void StartClocks();
  void Close();
  void Resize();

  // --- the two clocks
  void AdvanceFrame(double deltaTime, double newTime);
  void TurnTimerTick();
  // Runs the frame clock and the turn timer from the platform's clock: one frame.
  void Tick();

  // --- turns and matches
  // Starts a new match (the red button); one begun between matches is
  // played from the desk view.
  void StartNewMatch();
  // The start prompt is shown: no match has begun in this run yet.
  bool StartPromptShown() const;
  // A match is being played: giving it up loses it.
  bool MatchUnderWay() const { return matchStarted_ && !match.over(); }
  // The red button, pressed from the island, Enter or the menu: a new match
  // once it has sunk in; ask: first asks when a match is under way.
  void PressStartButton(bool ask);
  // Hands each of the match's new events, in order, to the game's own parts
  // and then to every follower. The game does it once the match has moved
  // on: after a frame's input, and after each step of a tick.
  void ApplyMatchEvents();
  // The show, the statistics and the network's sender, told of every event.
  MatchEventFollowers followers;

  // An inconsistent state: a beep and a message box, as the game has always shown them.
  void ShowError(const std::string& text);

  // The status lines (cp1251) as they stand, shown or not.
  std::vector<std::string> StatusText() const;
  // The person struck, but the camera's target was no man by then.
  void StrikeNothing(SceneObject* at, float loudness);

  // The keys' commands, and whether the person asked to quit.
  KeyCommands keys{*this};
  // The menu, over the scene; the match waits while it is open.
  Menu menu{*this};
  // The match stands still: paused, or under the menu (except over the
  // network, where the other machine plays on).
  bool Halted() const { return state.paused || (state.menuOpen && !seats.OverNetwork()); }
  const Options& options() const { return options_; }
  // Seconds of scene time: the frame clock's time since it started.
  double SceneTime() const { return frameClock_.SceneTime(); }

  // --- what the view reports: frames drawn since the timer's last tick
  void FrameDrawn() { frameRate_.FrameDrawn(); }

  // --- the player's settings and statistics (none: nothing kept)
  // The settings as the player left them, at the start of the run; the
  // command line's choices stand.
  void ApplySettings();
  // The player changed a setting in the game: kept in the settings file.
  void RecordSetting(const std::function<void(Settings&)>& change);
  // At the run's end: the window's place, if the player moved or resized it.
  void RecordWindowPlace();
  PlayerFiles* files = nullptr;

  // Play over the network, as its session tells it: the status's last line
  // (cp1251, empty when none).
  std::string networkStatus;

  GameState state;
  // What this run does that an older recording it replays was made without.
  RecordingFeatures features;
  // Who plays each side: the person here, the computer, a player elsewhere.
  Seats seats{*this};
  // The opponent the player chooses, seated between matches.
  OpponentChoice opponentChoice{*this};

  // The desk from the person's side (two people: the side to play's), looking
  // at its centre, with no intro.
  void ShowDeskView();
  // One of the match's events shown: the guest's for the host's events.
  void ApplyMatchEvent(const MatchEvent& e);
  // The side this machine's person plays (two people: the side that opened
  // the match; a guest: the side the host's person does not).
  Side HomeSide() const;
  // The seat of a side: this machine's person plays the home side.
  Seat& SeatOf(Side side) { return seats.Of(side, HomeSide()); }
  Scene scene;
  PhysicsWorld physics;
  Desk desk;
  SceneParts places;
  Random random;
  Match match;
  Scenery scenery;  // after the scene: the ocean lives in it
  std::unique_ptr<AssetLoader> loader;
  std::unique_ptr<Cue> cue;
  std::unique_ptr<PushButton> treeButton, startButton;
  std::unique_ptr<FloatingMessages> messages;
  // What the player is shown of the match; made at start-up with the messages.
  std::unique_ptr<MatchShow> show;
  std::unique_ptr<SoundSystem> sound;  // after the scene: its emitters follow scene objects
  Platform& platform;

 private:
  // A man the camera follows is let go once he leaves the desk or flies
  // high above it; the view then eases back to the desk's centre.
  void KeepTargetOnDesk(double deltaTime);
  // Loads a picture into the scene's library; false when there is none.
  bool LoadScenePicture(const std::string& name, bool blackIsClear = false);
  void ShowMessagesInScene();

  SceneObject* followedMan_ = nullptr;     // the target while he stands over the desk
  double pausedTime_ = 0;                  // scene time spent paused: the sea stands still
  std::optional<WindowPlace> startPlace_;  // the window as the run began
  bool matchStarted_ = false;              // in this run

  Options options_;
  FrameClock frameClock_;
  FrameRate frameRate_;
  IntervalTimer turnTimer_;
  RollingSound rollingSound_;
};

}  // namespace kv
