#pragma once
// The main window's game: it owns the state, the scene, the physics world and
// the game's parts, and runs start-up, the frame callback, the turn timer and
// teardown.
#include <functional>
#include <memory>
#include <string>

#include "game/desk.h"
#include "game/game_state.h"
#include "game/options.h"
#include "physics/world.h"
#include "presentation/cue.h"
#include "presentation/hud_labels.h"
#include "resources/sound.h"
#include "scene/scene.h"
#include "util/interval_timer.h"
#include "util/random.h"

namespace kv {

class Platform;

class TForm1 {
 public:
  // Lays the scene out and creates the physics world with its fixed bodies,
  // as the window does before start-up runs.
  TForm1(Platform& platform, const Options& options);
  ~TForm1();

  // --- life
  // Start-up; false when the program must end (assets missing).
  bool FormCreate();
  void FormShow();
  void FormClose();
  void FormResize();

  // --- the two clocks
  void GLCadencer1Progress(double deltaTime, double newTime);
  void Timer1Timer();
  // Runs the cadencer and the timer from the platform's clock: one frame.
  void Tick();
  bool CadencerEnabled() const { return cadencerEnabled_; }
  IntervalTimer& Timer1() { return timer1_; }

  // --- turns and matches
  void HandTurnToHuman();
  void Button11Click();
  void ReposMans(int whiteLine, int blackLine);

  // --- desk queries in terms of the two players
  int CountAIManInDesk() const;
  int CountHumanManInDesk() const;
  int AILine() const;
  int HumanLine() const;

  // --- what the view reports: frames drawn since the timer's last tick
  void FrameDrawn() { ++viewFrames_; }
  double FramesPerSecond() const { return fps_; }

  // Told of every announcement line (cp1251); the headless run prints them.
  std::function<void(const std::string&)> messageEcho;

  GameState state;
  Scene scene;
  PhysicsWorld physics;
  Desk desk;
  Random random;
  std::unique_ptr<TCue1> cue;
  std::unique_ptr<THUDLabels> messages;
  SoundSystem sound;
  Platform& platform;

 private:
  void MovementWatch(double newTime);
  void StepPhysics(double deltaTime);
  bool TargetIsHumanMan() const;
  // An inconsistent state: a beep and a message box, as the game has always shown them.
  void ShowError(const char* text);

  Options options_;
  bool firstShow_ = true;
  bool cadencerEnabled_ = false;
  double cadencerStart_ = 0, lastFrameTime_ = 0;
  IntervalTimer timer1_;
  double NextWatchTime = 0;
  int LastMovingCount = 0;
  long long viewFrames_ = 0;
  double fpsSince_ = 0, fps_ = 0;
};

}  // namespace kv
