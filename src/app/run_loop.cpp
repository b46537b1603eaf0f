// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/run_loop.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/game.h"
#include "app/replay.h"
#include "app/script.h"
#include "app/self_play.h"
#include "platform/platform.h"
#include "scene/picking.h"
#include "util/cp1251.h"
#include "util/stop_signal.h"

namespace kv {

namespace {

constexpr float kRestSpeed = 0.05f;  // a man slower than this counts as still

}  // namespace

void DispatchEvent(Game& form, const Event& e) {
  if (std::holds_alternative<ResizeEvent>(e)) {
    form.Resize();
  } else if (auto* d = std::get_if<MouseDownEvent>(&e)) {
    form.MouseDown(d->button, d->mods, d->x, d->y);
  } else if (auto* u = std::get_if<MouseUpEvent>(&e)) {
    form.MouseUp(u->button, u->mods, u->x, u->y);
  } else if (auto* w = std::get_if<WheelEvent>(&e)) {
    form.MouseWheel(w->delta);
  } else if (auto* k = std::get_if<KeyUpEvent>(&e)) {
    form.KeyReleased(k->key, k->mods);
  } else if (auto* t = std::get_if<TextEvent>(&e)) {
    for (char32_t c : Utf8ToCodePoints(t->utf8)) form.CharTyped(c);
  }
}

namespace {

// Men whose bodies still move, by their velocities (a snapshot, unlike the
// game's own movement count, which compares positions between its calls).
bool ManMovingNow(Game& form, const SceneObject& man) {
  const Body* b = form.physics.BodyOf(man);
  return b && form.physics.IsAwake(*b) &&
         (Length(form.physics.LinearVelocity(*b)) > kRestSpeed ||
          Length(form.physics.AngularVelocity(*b)) > kRestSpeed);
}

int MenMovingNow(Game& form) {
  int n = 0;
  for (const SceneObject* group : {&form.desk.White(), &form.desk.Black()})
    for (auto& m : group->Children()) n += ManMovingNow(form, *m);
  return n;
}

size_t FireParticles(const Game& form) {
  size_t n = 0;
  for (const FireCloud& f : form.scene.fires) n += f.particles.size();
  return n;
}

// Men have no names of their own: "white 3", "black 0".
std::string TargetName(const SceneObject& o) {
  if (const SceneObject* man = Desk::ManOf(const_cast<SceneObject*>(&o)))
    if (const SceneObject* side = man->Parent())
      return side->Name() == "DCWhite" ? "white " + std::to_string(man->IndexInParent())
                                       : "black " + std::to_string(man->IndexInParent());
  return o.Name();
}

}  // namespace

std::string DumpState(Game& form) {
  using nlohmann::json;
  const GameState& s = form.state;
  const Match& m = form.match;
  json men = json::array();
  int moving = 0;
  for (const SceneObject* group : {&form.desk.White(), &form.desk.Black()}) {
    bool white = group == &form.desk.White();
    for (size_t i = 0; i < group->ChildCount(); ++i) {
      const SceneObject& m = group->Child(i);
      Vec3 p = m.Position(), u = m.Up();
      float sx = 0, sy = 0;
      json screen = nullptr;
      if (ProjectToView(form.scene, m.WorldPosition(), form.platform.ViewWidth(),
                        form.platform.ViewHeight(), form.platform.DotsPerInch(), sx, sy))
        screen = {sx, sy};
      men.push_back({{"color", white ? "white" : "black"},
                     {"index", i},
                     {"pos", {p.x, p.y, p.z}},
                     {"up", {u.x, u.y, u.z}},
                     {"on_desk", form.desk.IsManOnDesk(p)},
                     {"screen", screen}});
      moving += ManMovingNow(form, m);
    }
  }
  const Camera& cam = form.scene.camera;
  json lines = json::array();
  if (form.messages)
    for (const MessageLine& l : form.messages->Lines())
      lines.push_back({{"text", Cp1251ToUtf8(l.text)}, {"x", l.x}, {"y", l.y}, {"hold", l.hold}});
  json notices = json::array();
  for (const auto& n : form.platform.Notices()) notices.push_back(n);
  json j = {{"turn_state", static_cast<int>(m.turn())},
            {"human_is_black", m.personIsBlack()},
            {"white_line", m.whiteLine()},
            {"black_line", m.blackLine()},
            {"men", men},
            {"moving", moving},
            {"match_over", m.over()},
            {"round_hit_count", m.roundHits()},
            {"human_to_move", m.personToMove()},
            {"white_all", m.score().whiteLost},
            {"black_all", m.score().blackLost},
            {"ai_hit_series", m.computerSeries()},
            {"messages", lines},
            {"camera",
             {{"pos", {cam.position.x, cam.position.y, cam.position.z}},
              {"target", cam.target ? json(TargetName(*cam.target)) : json(nullptr)}}},
            {"intro_mode", form.show ? static_cast<int>(form.show->intro()) : 0},
            {"paused", s.GamePaused},
            {"full_screen", form.platform.IsFullScreen()},
            {"scenery",
             {{"tree", form.places.tree.visible},
              {"ocean", form.ocean ? json(form.ocean->Enabled()) : json(nullptr)},
              {"torches", form.places.torch.visible},
              {"shadows", form.places.deskTop.visible},
              {"stars", form.places.skyDome.visible},
              {"fire_particles", FireParticles(form)}}},
            {"cue", {{"shown", form.cue && form.cue->IsShown()}, {"moving", form.match.Drawing()}}},
            {"white_on_desk", form.desk.CountWhiteOnDesk()},
            {"black_on_desk", form.desk.CountBlackOnDesk()},
            {"seed", form.random.SeedValue()},
            {"sim_time", form.physics.Time()},
            {"notices", notices}};
  return j.dump();
}

int RunGame(Platform& platform, const Options& options, FrameView* view, std::ostream& out,
            std::unique_ptr<SoundSystem> sound) {
  // A replay answers the game from the recording and a recording listens in;
  // the window itself (drawing, its size) stays with the real platform.
  std::unique_ptr<ReplayPlatform> replaying;
  if (options.replay)
    replaying = std::make_unique<ReplayPlatform>(platform, *options.replay, std::cerr);
  Platform& source = replaying ? static_cast<Platform&>(*replaying) : platform;
  std::unique_ptr<RecordingPlatform> recording;
  if (!options.record.empty())
    recording = std::make_unique<RecordingPlatform>(source, options.frameTime, std::cerr);
  Platform& game = recording ? static_cast<Platform&>(*recording) : source;

  Game form(game, options, sound ? std::move(sound) : std::make_unique<SoundSystem>());
  if (game.IsHeadless())
    form.messageEcho = [&out](const std::string& line) { out << Cp1251ToUtf8(line) << '\n'; };
  if (!form.StartUp()) return 1;
  form.Show();
  if (options.start) {
    form.show->SkipIntro();
    form.StartNewMatch();
  }
  std::unique_ptr<SelfPlay> selfPlay;
  if (options.selfplay > 0) selfPlay = std::make_unique<SelfPlay>(form, options.selfplay, out);
  std::optional<ScriptRunner> script;
  if (options.script) script.emplace(*options.script, game, form, std::cerr);
  bool scriptFailed = false;
  if (recording) {
    RunSettings settings{form.random.SeedValue(), options.frameTime, options.width,
                         options.height,          options.start,     options.fix1,
                         options.selfplay,        options.frames};
    if (!recording->Start(options.record, settings)) {
      form.Close();
      return 1;
    }
  }
  auto wallStart = std::chrono::steady_clock::now();

  long long frames = 0;
  bool shotTaken = false, shotTried = false;
  bool wasMoving = false;
  bool quit = false, scriptStopped = false, outputFailed = false;
  // What is printed is the run's result: once it cannot be written, the run stops.
  auto outputWritten = [&] {
    if (!outputFailed && !out.flush()) {
      std::cerr << "kolvesh3d: the output could not be written\n";
      outputFailed = true;
    }
    return !outputFailed;
  };
  auto drawNow = [&] {
    if (!view) return false;
    view->Draw(form.scene, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
    form.FrameDrawn();
    return true;
  };
  while (!quit) {
    if (replaying) replaying->BeginFrame(frames);
    if (recording) recording->BeginFrame(frames);
    if (script && !script->BeforeFrame(frames)) {
      scriptFailed = scriptStopped = true;
      break;
    }
    while (auto e = game.PollEvent()) {
      if (std::holds_alternative<QuitEvent>(*e))
        quit = true;
      else
        DispatchEvent(form, *e);
    }
    if (quit) break;
    form.Tick();
    if (game.IsHeadless() && !selfPlay && form.desk.HasMen()) {
      // Tell what happened: when the men come to rest.
      bool moving = MenMovingNow(form) > 0;
      if (wasMoving && !moving)
        out << "t=" << std::fixed << std::setprecision(2) << game.Now()
            << " s: the men are at rest\n";
      wasMoving = moving;
    }
    // A minimised or hidden window shows nothing: the game goes on undrawn.
    // Scripted runs draw every frame: their shots must show the frame they name.
    bool drawn = (platform.WindowShown() || script) && drawNow();
    ++frames;
    bool last = options.frames && frames >= *options.frames;
    if (script && !script->SaveShots(view)) last = scriptFailed = true;
    if (selfPlay && !selfPlay->AfterFrame()) last = true;
    if (script && script->QuitAfter(frames - 1)) last = true;
    if (replaying && replaying->QuitAfter(frames - 1)) last = true;
    // A signal ends the run here, as if it had been asked to quit after this frame.
    if (StopSignal()) last = true;
    if (!outputWritten()) last = true;
    if (last && view && !options.screenshot.empty() && (drawn || drawNow())) {
      shotTaken = view->SaveScreenshot(options.screenshot);
      shotTried = true;
    }
    // Nothing moves while paused but the scenery: its frames may come slower,
    // except where each frame is the unit (a script's, a replay's).
    platform.SetIdle(form.state.GamePaused && !script && !replaying);
    game.EndFrame();
    if (last) break;
  }
  // The run stopped within frame `frames` (closed, or the script failed), or after the one before.
  bool stoppedWithin = quit || scriptStopped;
  long long endFrame = stoppedWithin ? frames : frames - 1;
  if (!options.screenshot.empty() && !shotTaken) {
    if (!shotTried && drawNow()) shotTaken = view->SaveScreenshot(options.screenshot);
    if (!shotTaken)
      std::cerr << "kolvesh3d: no screenshot written to " << options.screenshot
                << (view ? "" : ": nothing is drawn in a headless run") << '\n';
  }
  int code = scriptFailed || outputFailed || (!options.screenshot.empty() && !shotTaken) ? 1 : 0;
  if (selfPlay) {
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << selfPlay->Summary(wall) << '\n';
    if (selfPlay->Stalls() > 0) code = 3;
  } else if (platform.IsHeadless())
    out << "after " << frames << " frames: " << form.desk.CountWhiteOnDesk() << " white and "
        << form.desk.CountBlackOnDesk() << " black men on the desk\n";
  // Taken for every recording, so that a replay may dump the state whether
  // the recorded run did or not: what the dump reads is then recorded too.
  std::string dump = options.dumpState || recording ? DumpState(form) : std::string();
  if (recording && !recording->Finish(endFrame, stoppedWithin) && code == 0) code = 1;
  // A replay stopped by a signal ends early on purpose.
  if (std::string why;
      replaying && !StopSignal() && !replaying->EndedAsRecorded(endFrame, stoppedWithin, why)) {
    std::cerr << "kolvesh3d: --replay: " << why << '\n';
    if (code == 0) code = 1;
  }
  form.Close();
  if (options.dumpState) out << dump << '\n';
  if (!outputWritten() && (code == 0 || code == 3)) code = 1;
  if (int signal = StopSignal()) code = StopStatus(signal);
  return code;
}

}  // namespace kv
