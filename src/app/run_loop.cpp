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
#include <thread>

#include "app/former_object_names.h"
#include "app/game.h"
#include "app/input_stream.h"
#include "app/network_session.h"
#include "app/player_files.h"
#include "app/replay.h"
#include "app/script.h"
#include "app/self_play.h"
#include "platform/platform.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "scene/picking.h"
#include "util/cp1251.h"
#include "util/stop_signal.h"
#include "util/translate.h"

namespace kv {

namespace {

void DispatchEvent(Game& game, const Event& e) {
  if (game.menu.Offer(e)) return;
  if (std::holds_alternative<ResizeEvent>(e)) {
    game.Resize();
  } else if (auto* d = std::get_if<MouseDownEvent>(&e)) {
    game.seats.person.MouseDown(d->button, d->mods, d->x, d->y);
  } else if (auto* u = std::get_if<MouseUpEvent>(&e)) {
    game.seats.person.MouseUp(u->button, u->mods, u->x, u->y);
  } else if (auto* w = std::get_if<WheelEvent>(&e)) {
    game.seats.person.MouseWheel(w->delta);
  } else if (auto* d = std::get_if<KeyDownEvent>(&e)) {
    game.seats.person.KeyDown(d->key);
  } else if (auto* k = std::get_if<KeyUpEvent>(&e)) {
    // The keys that play a hit come first; the rest are commands.
    if (!game.seats.person.KeyUp(k->key)) game.keys.KeyReleased(k->key, k->mods);
  } else if (auto* b = std::get_if<PadButtonEvent>(&e)) {
    // Start does what Esc does.
    if (!game.seats.person.PadButton(b->button, b->down)) game.keys.KeyReleased("Escape", {});
  } else if (auto* a = std::get_if<PadAxisEvent>(&e)) {
    game.seats.person.PadAxis(a->axis, a->value);
  } else if (auto* t = std::get_if<TextEvent>(&e)) {
    for (char32_t c : Utf8ToCodePoints(t->utf8)) game.keys.CharTyped(c);
  }
}

}  // namespace

void DispatchInput(Game& game, const Input& in) {
  if (auto* f = std::get_if<FriendEvent>(&in))
    game.seats.remote.Act(*f);
  else
    DispatchEvent(game, std::get<Event>(in));
  // What the input made the match do is shown before the next input is read.
  game.ApplyMatchEvents();
}

namespace {

size_t FireParticles(const Game& game) {
  size_t n = 0;
  for (const FireCloud& f : game.scene.fires) n += f.particles.size();
  return n;
}

// Men have no names of their own: "white 3", "black 0". Objects go by the
// names outside checks know.
std::string TargetName(const Game& game, const SceneObject& o) {
  if (const SceneObject* man = Desk::ManOf(const_cast<SceneObject*>(&o)))
    if (const SceneObject* side = man->Parent())
      return side == &game.desk.White() ? "white " + std::to_string(man->IndexInParent())
                                        : "black " + std::to_string(man->IndexInParent());
  return std::string(FormerObjectName(o.Name()));
}

// The menu as the player sees it: closed, or a page of items by their ids.
nlohmann::json MenuJson(Game& game) {
  Menu& menu = game.menu;
  if (!menu.IsOpen())
    return {{"open", false},
            {"page", nullptr},
            {"items", nlohmann::json::array()},
            {"focus", nullptr},
            {"text", nlohmann::json::array()}};
  std::string focus = menu.FocusId();
  return {{"open", true},
          {"page", menu.PageId()},
          {"items", menu.ItemIds()},
          {"focus", focus.empty() ? nlohmann::json(nullptr) : nlohmann::json(focus)},
          {"text", menu.TextLines()}};
}

// The status line as the player sees it; the text as it stands even when hidden.
nlohmann::json StatusJson(const Game& game) {
  std::vector<std::string> lines = game.StatusText();
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + Cp1251ToUtf8(l);
  std::optional<DrawReading> draw = game.seats.person.Draw();
  return {{"visible", game.state.statusShown && !lines.empty()},
          {"text", text},
          {"meter", draw ? nlohmann::json{{"strength", draw->strength}, {"seconds", draw->seconds}}
                         : nlohmann::json(nullptr)}};
}

nlohmann::json NetworkJson(const NetworkSession* network) {
  using nlohmann::json;
  if (!network) return {{"role", nullptr}, {"peer", nullptr}, {"dropped", 0}};
  const std::string& peer = network->Peer();
  return {{"role", network->Role() == NetworkRole::Host ? "host" : "guest"},
          {"peer", peer.empty() ? json(nullptr) : json(peer)},
          {"dropped", network->Dropped()}};
}

}  // namespace

std::string DumpState(Game& game, const NetworkSession* network) {
  using nlohmann::json;
  const GameState& s = game.state;
  const Match& m = game.match;
  json men = json::array();
  int moving = 0;
  for (const SceneObject* group : {&game.desk.White(), &game.desk.Black()}) {
    bool white = group == &game.desk.White();
    for (size_t i = 0; i < group->ChildCount(); ++i) {
      const SceneObject& m = group->Child(i);
      Vec3 p = m.Position(), u = m.Up();
      float sx = 0, sy = 0;
      json screen = nullptr;
      if (ProjectToView(game.scene, m.WorldPosition(), game.platform.ViewWidth(),
                        game.platform.ViewHeight(), game.platform.DotsPerInch(), sx, sy))
        screen = {sx, sy};
      men.push_back({{"color", white ? "white" : "black"},
                     {"index", i},
                     {"pos", {p.x, p.y, p.z}},
                     {"up", {u.x, u.y, u.z}},
                     {"on_desk", game.desk.IsManOnDesk(p)},
                     {"screen", screen}});
      moving += game.desk.IsManMovingNow(m);
    }
  }
  const Camera& cam = game.scene.camera;
  json lines = json::array();
  if (game.messages)
    for (const MessageLine& l : game.messages->Lines())
      lines.push_back({{"text", Cp1251ToUtf8(l.text)}, {"x", l.x}, {"y", l.y}, {"hold", l.hold}});
  json notices = json::array();
  for (const auto& n : game.platform.Notices()) notices.push_back(n);
  json prompt = {{"visible", game.StartPromptShown()}, {"text", StartPromptText()}};
  Side home = game.HomeSide();
  json j = {{"turn_state", TurnCode(m.state())},
            {"human_is_black", home == Side::Black},
            {"white_line", m.whiteLine()},
            {"black_line", m.blackLine()},
            {"men", men},
            {"moving", moving},
            {"match_over", m.over()},
            {"round_hit_count", m.roundHits()},
            {"human_to_move", m.toMove() == home},
            {"white_all", m.score().whiteLost},
            {"black_all", m.score().blackLost},
            {"ai_hit_series", m.Series(Opposite(home))},
            {"messages", lines},
            {"language", LanguageCode(CurrentLanguage())},
            {"mode", game.seats.AgainstComputer() ? "computer" : "two_players"},
            {"level", LevelName(game.seats.computer.level)},
            {"camera",
             {{"pos", {cam.position.x, cam.position.y, cam.position.z}},
              {"target", cam.target ? json(TargetName(game, *cam.target)) : json(nullptr)}}},
            {"intro_mode", game.show ? static_cast<int>(game.show->intro()) : 0},
            {"paused", s.paused},
            {"full_screen", game.platform.IsFullScreen()},
            {"scenery",
             {{"tree", game.places.tree.visible},
              {"ocean", game.scenery.ocean ? json(game.scenery.ocean->Enabled()) : json(nullptr)},
              {"torches", game.places.torch.visible},
              {"shadows", game.places.deskTop.visible},
              {"stars", game.places.skyDome.visible},
              {"fire_particles", FireParticles(game)}}},
            {"status", StatusJson(game)},
            {"cue", {{"shown", game.cue && game.cue->IsShown()}, {"moving", game.match.Drawing()}}},
            {"white_on_desk", game.desk.CountWhiteOnDesk()},
            {"black_on_desk", game.desk.CountBlackOnDesk()},
            {"start_prompt", prompt},
            {"seed", game.random.SeedValue()},
            {"sim_time", game.physics.Time()},
            {"notices", notices},
            {"network", NetworkJson(network)},
            {"menu", MenuJson(game)}};
  return j.dump();
}

int RunGame(Platform& platform, const Options& options, FrameView* view, std::ostream& out,
            std::unique_ptr<SoundSystem> sound, PlayerFiles* files,
            const std::function<void(Game&)>& setUp) {
  std::optional<PlayerFiles> opened;
  if (!files) files = &opened.emplace(ChoosePlayerFolders(options), std::cerr);
  // A replay answers the game from the recording and a recording listens in;
  // the window itself (drawing, its size) stays with the real platform.
  std::unique_ptr<ReplayPlatform> replaying;
  if (options.replay)
    replaying = std::make_unique<ReplayPlatform>(platform, *options.replay, std::cerr);
  Platform& source = replaying ? static_cast<Platform&>(*replaying) : platform;
  std::unique_ptr<RecordingPlatform> recording;
  if (!options.record.empty())
    recording = std::make_unique<RecordingPlatform>(source, options.frameTime, std::cerr);
  Platform& played = recording ? static_cast<Platform&>(*recording) : source;

  Game game(played, options, sound ? std::move(sound) : std::make_unique<SoundSystem>());
  game.files = files;
  if (!game.StartUp()) return 1;
  // Every announcement line is printed by a headless run.
  if (played.IsHeadless())
    game.messages->onMessage = [&out](const std::string& l) { out << Cp1251ToUtf8(l) << '\n'; };
  game.StartClocks();
  game.ApplySettings();
  if (options.start) {
    game.show->SkipIntro();
    game.StartNewMatch();
  } else if (game.features.menu && options.selfplay == 0 && options.network == NetworkRole::None &&
             !options.hostReplayed) {
    // The front door: the menu over the island's intro.
    game.menu.Open();
  }
  if (setUp) setUp(game);
  std::unique_ptr<SelfPlay> selfPlay;
  if (options.selfplay > 0) {
    selfPlay = std::make_unique<SelfPlay>(game, options.selfplay, out);
    selfPlay->levelWhite = options.levelWhite;
    selfPlay->levelBlack = options.levelBlack;
  }
  InputStream input(played);
  std::optional<ScriptRunner> script;
  if (options.script) script.emplace(*options.script, played, input, game, std::cerr);
  bool scriptFailed = false;
  if (recording) {
    RunSettings settings{game.random.SeedValue(), options.frameTime,
                         options.width,           options.height,
                         options.start,           options.fix1,
                         options.selfplay,        options.frames,
                         CurrentLanguage(),       options.level.value_or(Level::Normal),
                         options.twoPlayers,      options.network == NetworkRole::Host};
    if (!recording->Start(options.record, settings)) {
      game.RecordWindowPlace();
      game.Close();
      return 1;
    }
  }
  std::unique_ptr<NetworkSession> network;
  if (options.network != NetworkRole::None) {
    std::string error;
    network = NetworkSession::Start(game, input, options, out, error);
    if (!network) {
      std::cerr << "kolvesh3d: " << (options.network == NetworkRole::Host ? "--host" : "--join")
                << ": " << error << '\n';
      game.Close();
      return 1;
    }
  }
  // Headless, a network run keeps to real time, frame by frame, so that its
  // peer sees the same pace as from a window.
  bool paced = network && played.IsHeadless();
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
    view->Draw(game.scene, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
    game.FrameDrawn();
    return true;
  };
  while (!quit) {
    if (replaying) replaying->BeginFrame(frames, input);
    if (recording) recording->BeginFrame(frames);
    if (script && !script->BeforeFrame(frames)) {
      scriptFailed = scriptStopped = true;
      break;
    }
    if (network) network->Service();
    while (auto in = input.Poll()) {
      if (recording) recording->Write(*in);
      if (auto* e = std::get_if<Event>(&*in); e && std::holds_alternative<QuitEvent>(*e))
        quit = true;
      else
        DispatchInput(game, *in);
    }
    if (quit) break;
    game.Tick();
    if (network) network->AfterFrame();
    if (played.IsHeadless() && !selfPlay && game.desk.HasMen()) {
      // Tell what happened: when the men come to rest.
      bool moving = game.desk.CountMenMovingNow() > 0;
      if (wasMoving && !moving)
        out << "t=" << std::fixed << std::setprecision(2) << played.Now()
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
    if (game.keys.QuitAsked()) last = true;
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
    platform.SetIdle(game.state.paused && !script && !replaying);
    played.EndFrame();
    if (paced)
      std::this_thread::sleep_until(wallStart +
                                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(frames * options.frameTime)));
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
    out << "after " << frames << " frames: " << game.desk.CountWhiteOnDesk() << " white and "
        << game.desk.CountBlackOnDesk() << " black men on the desk\n";
  // Taken for every recording, so that a replay may dump the state whether
  // the recorded run did or not: what the dump reads is then recorded too.
  std::string dump =
      options.dumpState || recording ? DumpState(game, network.get()) : std::string();
  if (recording && !recording->Finish(endFrame, stoppedWithin) && code == 0) code = 1;
  // A replay stopped by a signal ends early on purpose.
  if (std::string why;
      replaying && !StopSignal() && !replaying->EndedAsRecorded(endFrame, stoppedWithin, why)) {
    std::cerr << "kolvesh3d: --replay: " << why << '\n';
    if (code == 0) code = 1;
  }
  if (network) network->Close();
  game.RecordWindowPlace();
  game.Close();
  if (options.dumpState) out << dump << '\n';
  if (!outputWritten() && (code == 0 || code == 3)) code = 1;
  if (int signal = StopSignal()) code = StopStatus(signal);
  return code;
}

}  // namespace kv
