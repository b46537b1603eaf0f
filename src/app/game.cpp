// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/player_files.h"
#include "app/replay.h"
#include "game/game_constants.h"
#include "platform/platform.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "presentation/panel_backdrop.h"
#include "presentation/push_button.h"
#include "presentation/scenery_layout.h"
#include "resources/archive_password.h"
#include "resources/asset_loader.h"
#include "resources/model_3ds.h"
#include "util/cp1251.h"
#include "util/translate.h"

#ifndef KV_LOCALE_FROM_BIN
#define KV_LOCALE_FROM_BIN "../share/locale"
#endif
#ifndef KV_DATA_FROM_BIN
#define KV_DATA_FROM_BIN "../share/kolvesh3d"
#endif

namespace kv {

namespace {

// The window's designed layout exists before start-up runs.
Scene& LaidOut(Scene& scene, PhysicsWorld& physics) {
  BuildSceneLayout(scene);
  CreateWorldBodies(scene, physics);
  return scene;
}

constexpr float kCueScale = 0.3f;

// The messages' size in the design view, and the widest line any of them has.
constexpr float kMessageScale = 0.7f, kMessageSpacing = 35;
constexpr int kWidestMessage = 28;  // "компьютер выиграл все игры !"
// The start prompt: low in the view and smaller than the announcements.
constexpr float kPromptShare = 0.8f;

// Pixels of exactly this colour become fully transparent (a keyed background).
void ClearColour(Picture& p, uint8_t r, uint8_t g, uint8_t b) {
  for (size_t i = 0; i + 3 < p.pixels.size(); i += 4)
    if (p.pixels[i] == r && p.pixels[i + 1] == g && p.pixels[i + 2] == b) p.pixels[i + 3] = 0;
}

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Game::Game(Platform& p, const Options& options, std::unique_ptr<SoundSystem> soundOutput)
    : desk(LaidOut(scene, physics), physics),
      places(scene),
      match(desk, physics, random),
      scenery(scene, places, random),
      sound(std::move(soundOutput)),
      platform(p),
      options_(options),
      turnTimer_(game::kTimerInterval) {
  features = RecordingFeatures::For(
      options.replay ? std::optional<int>(options.replay->Format()) : std::nullopt,
      options.network != NetworkRole::None || options.hostReplayed);
  followers.Follow([this](const MatchEvent& e, const MatchState&) {
    if (files) files->statistics.Apply(e);
  });
  seats.chosen = features.networkKey  ? Opponent::Network
                 : options.twoPlayers ? Opponent::TwoPlayers
                                      : Opponent::Computer(options.level.value_or(Level::Normal));
  opponentChoice.Apply();
  UseLanguage(options.language.value_or(LanguageFromEnvironment()),
              LocaleDirectory(options.localeDir));
  sound->SetFallbackEmitter(&places.fastTarget);
}

Game::~Game() = default;

bool Game::StartUp() {
  // 1. No ocean by the switch, or when the driver cannot combine textures.
  state.noOcean = options_.fix1 || !platform.HasGLExtension("GL_ARB_texture_env_combine");
  // 2. One random generator for the whole run.
  random.Seed(options_.seed.value_or(ClockSeed()));
  // 3. The asset loader; it opens nothing yet.
  std::string password =
      options_.archivePassword.empty() ? DefaultArchivePassword() : options_.archivePassword;
  loader = std::make_unique<AssetLoader>(
      password, [this] { platform.Beep(); }, AssetDirectory(options_.assetDir));
  // 4. The five sound samples; each one missing counts.
  int missingAssetCount = 0;
  std::vector<std::string> missing;  // named after the count, for whoever has to find them
  auto miss = [&](const char* name) {
    ++missingAssetCount;
    missing.emplace_back(name);
  };
  for (const char* name :
       {"BREAKER.wav", "SHIP.wav", "HITFAST1.wav", "HITFAST1ALL.wav", "HORSE.wav"}) {
    std::unique_ptr<MemoryStream> s = loader->LoadStream(name);
    if (!s) {
      miss(name);
      continue;
    }
    if (std::optional<std::string> error = sound->Library().RegisterSample(name, *s)) {
      std::fprintf(stderr, "kolvesh3d: %s\n", error->c_str());
      miss(name);  // a damaged sample is as good as none
    }
  }
  // 5. What the player is shown of the match, and the scenery pictures: the
  // banner's first picture and the moon (black is keyed out); the tree and
  // the ocean come with the scenery. Missing pictures are not counted.
  messages = std::make_unique<FloatingMessages>();
  show = std::make_unique<MatchShow>(
      MatchShow::Parts{scene, desk, places, *messages, *sound, platform, nullptr,
                       [this](const std::string& name) { return LoadScenePicture(name); }});
  show->tellDroppedDraw = features.viewAids;
  show->labelRounds = features.menu;
  followers.Follow([this](const MatchEvent& e, const MatchState& s) {
    if (show) show->Apply(e, s, HomeSide());
  });
  // Older recordings were played under the Russian banner whatever the language.
  if (features.menu)
    show->ShowTitleBanner();
  else
    show->LoadBannerPicture("074.jpg");
  LoadScenePicture("maple_multi.tga");
  LoadScenePicture("zbark_016.jpg");
  scenery.RebuildTree();
  if (LoadScenePicture("moon.bmp", true)) places.moonPlate.material.texture = "moon.bmp";
  // The sea far below the island, unless the switch or the driver forbids it.
  Material water;
  if (LoadScenePicture("water2.jpg")) water.texture = "water2.jpg";
  scene.materials.Add("water", water);
  if (!state.noOcean) scenery.MakeOcean([this] { return SceneTime() - pausedTime_; });
  // 6. The cue and its model.
  cue = std::make_unique<Cue>(scene.Root());
  show->SetCue(cue.get());
  if (std::unique_ptr<MemoryStream> model = loader->LoadStream("CUESTICK1.3ds")) {
    std::string error;
    if (std::optional<Model3ds> m = Read3ds(*model, error)) {
      SceneObject& stick = cue->Model();
      stick.shape = MeshShape{std::make_shared<const Mesh>(std::move(m->mesh))};
      stick.ShapeChanged();
      stick.material.diffuse = m->diffuse;
      stick.material.texture = m->textureName;
      stick.SetScale({kCueScale, kCueScale, kCueScale});
    } else {
      std::fprintf(stderr, "kolvesh3d: CUESTICK1.3ds: %s\n", error.c_str());
      miss("CUESTICK1.3ds");  // a damaged model is as good as none
    }
  } else {
    miss("CUESTICK1.3ds");
  }
  // The cue's wood comes on demand, when the stick is first drawn.
  scene.pictures.onMissing = [this](const std::string& name, Picture& out) {
    bool assert = true;
    return loader && loader->LoadMissingTexture(name, &out, assert);
  };
  // 7. The message font and queue. The glyph sheet's top-left colour is its
  // background and drawn clear.
  if (Picture sheet; loader->LoadPicture("ds_kork_size31.bmp", sheet) && !sheet.pixels.empty()) {
    ClearColour(sheet, sheet.pixels[0], sheet.pixels[1], sheet.pixels[2]);
    scene.pictures.Set("ds_kork_size31.bmp", std::move(sheet));
    scene.hud.fontPicture = "ds_kork_size31.bmp";
  }
  messages->designScale = kMessageScale;
  messages->designSpacing = kMessageSpacing;
  messages->fitColumns = kWidestMessage;
  messages->fitRows = HelpLineCount() + 1;  // the help may stack under an announcement
  messages->startRow = 0.06f;
  Resize();
  // 8. The list of candidate hits: comes with the computer opponent.
  // 9. The tree and start buttons.
  treeButton = std::make_unique<PushButton>(places.treeButton);
  startButton = std::make_unique<PushButton>(places.startButton);
  // 10. The sky: star catalogue, dome and black background.
  std::vector<Star> stars;
  if (std::unique_ptr<MemoryStream> s = loader->LoadStream("Yale_BSC.stars")) {
    stars = ReadStars(*s);
    if (size_t rest = (s->Size() - s->Position()) / kStarRecordSize)
      std::fprintf(stderr,
                   "kolvesh3d: Yale_BSC.stars: the sky holds %zu stars; the %zu records after "
                   "them are not read\n",
                   kMaxStars, rest);
  } else {
    miss("Yale_BSC.stars");
  }
  scenery.SetStars(std::move(stars));
  places.skyDome.visible = true;
  scene.background = {0, 0, 0, 1};
  // 11. Torches and fire.
  places.torch.visible = true;
  places.treeTorches.visible = true;
  scenery.MakeFires();
  // 12. Missing required assets end the program. The count comes first, as
  // the game has always shown it; then which ones, and where they were sought.
  if (missingAssetCount >= 1) {
    std::string names;
    for (const std::string& n : missing) names += (names.empty() ? "" : ", ") + n;
    platform.MessageBox(std::to_string(missingAssetCount) + '\n' +
                        Translate("Missing or damaged:") + ' ' + names + '\n' +
                        Translate("Looked for in") + ' ' + loader->Whereabouts());
    return false;
  }
  // 13. Ready: caption, the procedural textures, and the camera flies in from
  // high above the island.
  platform.SetCaption("Kolvesh3D");
  scenery.MakeProceduralTextures();
  show->SetIntro(Intro::FlyIn);
  show->PlaceBanner(true);
  show->handicapNotice = false;
  return true;
}

bool Game::LoadScenePicture(const std::string& name, bool blackIsClear) {
  Picture p;
  if (!loader || !loader->LoadPicture(name, p)) return false;
  if (blackIsClear) ClearColour(p, 0, 0, 0);
  scene.pictures.Set(name, std::move(p));
  return true;
}

std::string StartPromptText() { return Translate("Press Enter or the red button"); }

void Game::ShowMessagesInScene() {
  scene.hud.lines.clear();
  scene.hud.bars.clear();
  if (!messages) return;
  // The open menu stands alone over the scene: the lines under it wait.
  if (menu.IsOpen()) return menu.AddToHud(scene.hud, platform.ViewWidth(), platform.ViewHeight());
  for (const MessageLine& l : messages->Lines()) scene.hud.lines.push_back(ToHudLine(l));
  if (StartPromptShown())
    scene.hud.lines.push_back(ToHudLine(
        messages->StillLine(Utf8ToCp1251(StartPromptText()), kStartPromptRow, kPromptShare)));
  // The status line and the meter keep to their corner, clear of the messages.
  AddPanelBackdrops(scene.hud, *messages);
  std::vector<std::string> status;
  if (state.statusShown) status = StatusText();
  AddStatusToHud(scene.hud, *messages, status, seats.person.Draw());
}

void Game::StartClocks() {
  if (frameClock_.Started()) return;
  frameClock_.Start(platform.Now());
  turnTimer_.Start(platform.Now());
  frameRate_.Start(platform.Now());
  sound->SetActive(true);
  sound->PlaySound("BREAKER.wav", &places.mound, 0.7f, true, true);
}

void Game::Resize() {
  // Focal length follows the window height, so the view angle stays put.
  scene.camera.focalLength = static_cast<float>(platform.WindowOuterHeight()) / 9.6f;
  if (messages) messages->ResizeMessages(platform.ViewWidth(), platform.ViewHeight());
}

std::filesystem::path LocaleDirectory(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return KV_LOCALE_FROM_BIN;
  std::filesystem::path beside = self.parent_path() / "locale";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return (self.parent_path() / KV_LOCALE_FROM_BIN).lexically_normal();
}

void UseLanguage(Language language, const std::filesystem::path& catalogues) {
  SetCatalogueDirectory(catalogues);
  std::string damaged;
  if (SetLanguage(language, &damaged)) return;
  if (!damaged.empty())
    std::fprintf(stderr, "kolvesh3d: %s: the game speaks English\n", damaged.c_str());
  else
    std::fprintf(stderr, "kolvesh3d: no %s texts in %s: the game speaks English\n",
                 LanguageCode(language), catalogues.c_str());
}

std::filesystem::path AssetDirectory(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  std::error_code ec;
  if (std::filesystem::exists(AssetLoader::ArchiveName, ec)) return ".";
  // A build-tree or installed game started from elsewhere still finds its
  // archive: beside the program, or in the data folder installed with it.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  for (const std::filesystem::path& dir :
       {self.parent_path(), (self.parent_path() / KV_DATA_FROM_BIN).lexically_normal()})
    if (std::filesystem::exists(dir / AssetLoader::ArchiveName, ec)) return dir;
  return ".";
}

void Game::Close() {
  loader.reset();
  scenery.RemoveOcean();
  turnTimer_.Stop();
  frameClock_.Stop();
  sound->SetActive(false);
  treeButton.reset();
  startButton.reset();
  show.reset();
  messages.reset();
  if (cue) sound->Forget(cue->Holder());
  cue.reset();
}

void Game::ApplySettings() {
  // The command line's opponent stands for its run.
  if (files && files->settings.settings().opponent && !options_.level && !options_.twoPlayers &&
      !features.networkKey) {
    seats.chosen = *files->settings.settings().opponent;
    if (match.over()) opponentChoice.Apply();
  }
  startPlace_ = platform.WindowedPlace();
  // The wheel turned away comes nearer, as on the desktop, unless the player
  // wants it the other way; older recordings were played the other way.
  bool reversed = files && files->settings.settings().reverseWheel;
  platform.SetWheelFlipped(features.menu && !reversed);
  if (!files) return;
  const Settings& s = files->settings.settings();
  if (s.tree != places.tree.visible) scenery.ToggleTree();
  if (scenery.ocean && s.ocean != scenery.ocean->Enabled()) scenery.ToggleOcean();
  if (s.shadows != places.deskTop.visible) scenery.ToggleShadows();
  if (s.torches != places.torch.visible) scenery.ToggleTorches();
  if (s.stars != places.skyDome.visible) scenery.ToggleStars();
  if (!s.sound) sound->SetActive(false);
  state.statusShown = s.statusLine;
  // A window opens full screen already; the headless twin is told here.
  if (s.fullScreen && !platform.IsFullScreen()) platform.SetFullScreen(true);
}

void Game::RecordSetting(const std::function<void(Settings&)>& change) {
  if (files) files->settings.Change(change);
}

void Game::RecordWindowPlace() {
  std::optional<WindowPlace> now = platform.WindowedPlace();
  if (!now || !startPlace_) return;
  // Each half only when the player changed it: --size holds for its run alone.
  WindowPlace was = *startPlace_;
  RecordSetting([&](Settings& s) {
    if (now->width != was.width || now->height != was.height) {
      s.width = now->width;
      s.height = now->height;
    }
    if (now->x != was.x || now->y != was.y) {
      s.x = now->x;
      s.y = now->y;
    }
  });
}

void Game::ShowError(const std::string& text) {
  platform.Beep();
  platform.MessageBox(text);
}

std::vector<std::string> Game::StatusText() const {
  // The opponent, with the key that changes it, ends the status line.
  std::string opponent = opponentChoice.StatusText();
  const MatchState& s = match.state();
  bool thinking = seats.computer.Thinking();
  std::optional<Side> ownSide;
  if (features.menu) {
    // The computer's whole turn, not only the hard level's planning: a slow
    // machine may keep it choosing or drawing for many seconds.
    bool computerDraws = s.phase == Phase::Drawing && s.plannedDraw && s.IsComputers(s.toMove);
    thinking = seats.AgainstComputer() && (s.ComputerToStrike() || computerDraws);
    if (seats.OverNetwork()) ownSide = HomeSide();
  }
  std::vector<std::string> lines =
      StatusLines(s, {desk.CountWhiteOnDesk(), desk.CountBlackOnDesk()}, state.paused, opponent,
                  thinking, ownSide);
  if (!networkStatus.empty()) lines.push_back(networkStatus);
  return lines;
}

void Game::ShowDeskView() {
  show->SetIntro(Intro::None);
  // Two people: from the side to play.
  bool black = seats.HandledHere(match.toMove(), HomeSide()).value_or(HomeSide()) == Side::Black;
  ViewDesk(scene.camera, places.deskCentre, black);
  followedMan_ = nullptr;
}

void Game::StartNewMatch() {
  if (!seats.Referee().StartsMatches()) return;
  // From the intro's orbit or a match's end the desk may be far away or out of view.
  if (match.over() && show && features.viewAids) ShowDeskView();
  matchStarted_ = true;
  seats.computer.StopThinking();  // a plan for the old match's position
  opponentChoice.Apply();
  Side opening = Match::DrawOpeningSide(random);
  match.StartMatch(opening, seats.Rules(opening));
  ApplyMatchEvents();
}

bool Game::StartPromptShown() const {
  // A guest follows the host's match in play: there is nothing to start.
  return !matchStarted_ && seats.Referee().StartsMatches() && !menu.IsOpen();
}

void Game::PressStartButton(bool ask) {
  auto press = [this] {
    if (startButton)
      startButton->Click();
    else
      StartNewMatch();
  };
  if (ask && features.menu && MatchUnderWay())
    return menu.Ask(MarkText("Give up the match under way?"), press);
  press();
}

Side Game::HomeSide() const { return seats.Referee().HomeSide(match.opening()); }

}  // namespace kv
