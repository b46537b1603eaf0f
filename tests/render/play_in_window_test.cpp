// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A person's hit and a press of the start button, played in the real window
// with real SDL input events from a script, on a fixed frame time.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/game.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "app/script.h"
#include "platform/sdl_platform.h"
#include "render/gl_frame_view.h"

namespace kv {
namespace {

// The run's options past the defaults below (size, no --start, a screenshot).
using Adjust = std::function<void(Options&)>;

// Now and then, on a loaded machine, SDL finds no display for a new window
// right after the last one closed (seen a few times in hundreds of windows);
// the game's play is what these tests check, so the window is tried again.
std::unique_ptr<SdlPlatform> OpenWindow(const Options& o) {
  for (int attempt = 1;; ++attempt) {
    try {
      return std::make_unique<SdlPlatform>(o.width, o.height, false, o.frameTime);
    } catch (const std::runtime_error&) {
      if (attempt == 3) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
}

nlohmann::json Play(const std::string& scriptText, const Adjust& adjust = {},
                    const std::function<void(Game&)>& setUp = {}) {
  std::istringstream in(scriptText);
  std::string error;
  std::optional<Script> script = Script::Parse(in, error);
  EXPECT_TRUE(script) << error;
  Options o;
  o.seed = 11;
  o.start = true;
  o.dumpState = true;
  o.assetDir = KV_TEST_ASSET_DIR;
  o.language = Language::Russian;  // the texts compared are the game's own
  o.localeDir = KV_TEST_LOCALE_DIR;
  o.frameTime = 1.0 / 60;
  o.script = std::make_shared<const Script>(std::move(*script));
  if (adjust) adjust(o);
  std::unique_ptr<SdlPlatform> platform = OpenWindow(o);
  GlFrameView view;
  std::ostringstream out;
  EXPECT_EQ(RunGame(*platform, o, &view, out, nullptr, nullptr, setUp), 0);
  std::string last = out.str();
  last.erase(last.find_last_not_of('\n') + 1);
  return nlohmann::json::parse(last.substr(last.rfind('\n') + 1));
}

// Share of pixels that differ clearly between two screenshots.
double Changed(const std::string& a, const std::string& b) {
  int w1, h1, n1, w2, h2, n2;
  std::unique_ptr<unsigned char, void (*)(void*)> p(stbi_load(a.c_str(), &w1, &h1, &n1, 3),
                                                    stbi_image_free),
      q(stbi_load(b.c_str(), &w2, &h2, &n2, 3), stbi_image_free);
  if (!p || !q || w1 != w2 || h1 != h2) return -1;
  int changed = 0;
  for (int i = 0; i < w1 * h1; ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(p.get()[3 * i + c] - q.get()[3 * i + c]);
    changed += d > 60;
  }
  return static_cast<double>(changed) / (w1 * h1);
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  double Aspect() const { return double(right - left + 1) / (bottom - top + 1); }
};

// The pixels that differ clearly between two screenshots, boxed.
Box ChangedBox(const std::string& a, const std::string& b) {
  int w1, h1, n1, w2, h2, n2;
  std::unique_ptr<unsigned char, void (*)(void*)> p(stbi_load(a.c_str(), &w1, &h1, &n1, 3),
                                                    stbi_image_free),
      q(stbi_load(b.c_str(), &w2, &h2, &n2, 3), stbi_image_free);
  Box box{w1, h1, -1, -1};
  if (!p || !q || w1 != w2 || h1 != h2) return {};
  for (int y = 0; y < h1; ++y)
    for (int x = 0; x < w1; ++x) {
      int i = y * w1 + x, d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(p.get()[3 * i + c] - q.get()[3 * i + c]);
      if (d <= 60) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  return box;
}

// Pixels in the rows [y0, y1) (shares of the height) of the messages' pale
// yellow, which neither the sea, the island nor the sky has.
int TextPixels(const std::string& path, double y0, double y1) {
  int w, h, n;
  std::unique_ptr<unsigned char, void (*)(void*)> p(stbi_load(path.c_str(), &w, &h, &n, 3),
                                                    stbi_image_free);
  if (!p) return -1;
  int count = 0;
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* c = p.get() + 3 * (y * w + x);
      count += c[0] > 200 && c[1] > 170 && c[2] < c[0] - 40;
    }
  return count;
}

// Pixels of the view's bottom-left corner, where the status line and the meter are, that pass.
template <class Test>
int CornerPixels(const std::string& path, Test test) {
  int w, h, n;
  std::unique_ptr<unsigned char, void (*)(void*)> p(stbi_load(path.c_str(), &w, &h, &n, 3),
                                                    stbi_image_free);
  if (!p) return -1;
  int count = 0;
  for (int y = h * 3 / 4; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) {
      const unsigned char* c = p.get() + 3 * (y * w + x);
      count += test(c[0], c[1], c[2]);
    }
  return count;
}

// The status line says what the rest of the dump says: the side to move and
// its colour (the black side's men are red), the men on the desk and the lines.
void ExpectStatusAgrees(const nlohmann::json& s) {
  bool black = s["human_is_black"], personMoves = s["human_to_move"];
  auto pair = [&](const char* white, const char* blackKey) {
    int person = s[black ? blackKey : white], computer = s[black ? white : blackKey];
    return "вы " + std::to_string(person) + ", ai " + std::to_string(computer);
  };
  std::string text =
      std::string(personMoves ? "Ваш ход" : "Ход компьютера") +
      (personMoves == black ? " (красные)" : " (белые)") +
      "   Компьютер: средний (Tab)\nна доске: " + pair("white_on_desk", "black_on_desk") +
      "   линии: " + pair("white_line", "black_line");
  // The computer's turn says it is thinking while it chooses and draws.
  if (!personMoves && s["status"]["text"] != text) text += "\nКомпьютер думает";
  EXPECT_EQ(s["status"]["text"], text);
  EXPECT_TRUE(s["status"]["visible"].get<bool>());
}

TEST(PlayInWindow, SelectAimDrawAndStrike) {
  const std::string before = KV_TEST_OUT_DIR "/hit_before.png",
                    after = KV_TEST_OUT_DIR "/hit_after.png";
  nlohmann::json s = Play(
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "126 press middle\n"
      "128 move 300 250\n"  // a little drag: the camera turns, the cue follows
      "132 release middle\n"
      "134 aim human 3\n"
      "136 shot " +
      before +
      "\n"
      "138 press left\n"
      "228 release left\n"  // held 1.5 s: about half strength
      "700 shot " +
      after +
      "\n"
      "700 quit\n");
  EXPECT_EQ(s["round_hit_count"], 1);
  EXPECT_NE(s["turn_state"], 1);
  EXPECT_NE(s["turn_state"], 2);  // judged once the men rested
  const auto& man = s["men"][s["human_is_black"].get<bool>() ? 8 + 3 : 3];
  double z = man["pos"][2];
  EXPECT_GT(std::fabs(std::fabs(z) - 7.7), 3);  // struck across the desk
  double changed = Changed(before, after);
  EXPECT_GT(changed, 0.001);
  EXPECT_LT(changed, 0.5);  // the desk and the island stay put
  ExpectStatusAgrees(s);    // after the person's hit
}

TEST(PlayInWindow, TheStatusLineAfterTheComputersHit) {
  nlohmann::json s = Play(
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "125 aim human 3\n"
      "126 press left\n"
      "128 release left\n"  // a flick that takes nothing: the computer's turn
      "900 quit\n");
  EXPECT_EQ(s["round_hit_count"], 2);
  ExpectStatusAgrees(s);
}

TEST(PlayInWindow, TheStatusLineAndTheMeterAreDrawn) {
  const std::string early = KV_TEST_OUT_DIR "/status_early.png",
                    drawing = KV_TEST_OUT_DIR "/status_drawing.png",
                    hidden = KV_TEST_OUT_DIR "/status_hidden.png",
                    released = KV_TEST_OUT_DIR "/status_released.png";
  nlohmann::json s = Play(
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "125 aim human 3\n"
      "126 press left\n"
      "200 key F9\n"
      "204 shot " +
      early +
      "\n"
      "205 key F9\n"
      "220 shot " +
      drawing +
      "\n"
      "221 key F9\n"
      "224 shot " +
      hidden +
      "\n"
      "225 key F9\n"
      "230 release left\n"
      "233 shot " +
      released +
      "\n"
      "234 quit\n");
  EXPECT_TRUE(s["status"]["visible"].get<bool>());
  auto text = [](int r, int g, int b) { return r > 200 && g > 180 && b > 120 && r >= b; };
  auto fill = [](int r, int g, int b) { return r > 200 && g > 140 && g < 225 && b < 110; };
  int textShown = CornerPixels(drawing, text), textHidden = CornerPixels(hidden, text);
  EXPECT_GT(textShown, 300);
  EXPECT_LT(textHidden, textShown / 20);  // F9 took the lines away
  int meter = CornerPixels(drawing, fill);
  EXPECT_GT(meter, 150);  // about half the draw's strength
  // The meter stays without the lines, and has grown; both shots without the
  // lines, whose lettering's edges pass for the fill's colour here and there.
  EXPECT_GT(CornerPixels(hidden, fill), CornerPixels(early, fill));
  EXPECT_LT(CornerPixels(released, fill), meter / 20);  // gone once the hit is struck
}

// A full draw sends the striker off the desk; the view lets him go and comes
// back to the desk's centre.
TEST(PlayInWindow, TheViewComesBackToTheDeskAfterTheStrikerFliesOff) {
  nlohmann::json s = Play(
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "125 aim human 3\n"
      "126 press left\n"
      "306 release left\n"  // held 3 s: full strength
      "800 quit\n");
  EXPECT_EQ(s["round_hit_count"], 1);
  const auto& man = s["men"][s["human_is_black"].get<bool>() ? 8 + 3 : 3];
  EXPECT_FALSE(man["on_desk"].get<bool>());
  EXPECT_EQ(s["camera"]["target"], "DCTargetSlow");
}

TEST(PlayInWindow, TheStartButtonSetsUpANewMatch) {
  nlohmann::json s = Play(
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "125 aim human 3\n"  // the view turned to the man: find him again
      "126 press left\n"
      "128 release left\n"  // a quick flick: the least strength
      "400 aim object CylStartButton\n"
      "402 press left\n"
      "404 release left\n"
      "406 key Up\n"  // yes, give the match up
      "407 key Return\n"
      "600 quit\n");
  // The flick was undone by a new set-up: every man back on its line.
  EXPECT_EQ(s["round_hit_count"], 0);
  EXPECT_FALSE(s["match_over"].get<bool>());
  for (const auto& m : s["men"]) {
    EXPECT_TRUE(m["on_desk"].get<bool>());
    EXPECT_NEAR(std::fabs(m["pos"][2].get<double>()), 7.7, 0.5);
  }
}

TEST(PlayInWindow, KeysHelpPauseAndFullScreen) {
  nlohmann::json s = Play(
      "100 key F1\n"
      "102 key F11\n"
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "125 aim human 3\n"
      "126 press left\n"
      "186 release left\n"  // a one-second draw
      "190 key Pause\n"     // mid-hit: everything stands still
      "400 quit\n");
  bool help = false;
  for (const auto& m : s["messages"]) help |= m["text"] == "F1  - помощь F2  - дерево";
  EXPECT_TRUE(help);
  EXPECT_TRUE(s["full_screen"].get<bool>());
  EXPECT_TRUE(s["paused"].get<bool>());
  EXPECT_EQ(s["turn_state"], 2);  // not judged: the turn timer stands still too
  EXPECT_GE(s["moving"], 1);      // the struck man keeps its speed, frozen mid-slide
}

TEST(PlayInWindow, TheStartPromptAndTheStartKey) {
  const std::string prompt = KV_TEST_OUT_DIR "/start_prompt.png",
                    started = KV_TEST_OUT_DIR "/start_key.png";
  auto noStart = [](Options& o) { o.start = false; };
  // The menu opens over the intro; Esc puts it away and leaves the bare prompt.
  nlohmann::json menu = Play("60 quit\n", noStart);
  EXPECT_TRUE(menu["menu"]["open"].get<bool>());
  EXPECT_FALSE(menu["start_prompt"]["visible"].get<bool>());
  nlohmann::json before = Play("50 key Escape\n60 shot " + prompt + "\n60 quit\n", noStart);
  EXPECT_TRUE(before["start_prompt"]["visible"].get<bool>());
  EXPECT_EQ(before["start_prompt"]["text"], "Нажмите Enter или красную кнопку");
  EXPECT_TRUE(before["match_over"].get<bool>());
  // Return is the menu's New match; the status line, low in the view too, is
  // put away with F9.
  nlohmann::json after =
      Play("60 key Return\n61 key F9\n300 shot " + started + "\n300 quit\n", noStart);
  EXPECT_FALSE(after["start_prompt"]["visible"].get<bool>());
  EXPECT_FALSE(after["match_over"].get<bool>());
  EXPECT_EQ(after["intro_mode"], 0);
  // From the fly-in straight to the desk view, on the person's side.
  EXPECT_EQ(after["camera"]["target"], "DCTargetSlow");
  const auto& eye = after["camera"]["pos"];
  EXPECT_NEAR(std::hypot(eye[0].get<double>(), eye[1].get<double>(), eye[2].get<double>()),
              std::hypot(15.0, 38.0), 0.01);
  // The prompt is drawn low in the view, and gone once the match is on.
  int shown = TextPixels(prompt, 0.84, 0.96), gone = TextPixels(started, 0.84, 0.96);
  EXPECT_GT(shown, 500);
  EXPECT_LT(gone, shown / 10);
}

TEST(PlayInWindow, GlyphsKeepTheirShapeAndTheHelpFits) {
  struct Size {
    int w, h;
  };
  double aspect[2] = {};
  int i = 0;
  for (Size size : {Size{640, 480}, Size{1280, 720}}) {
    std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    std::string none = KV_TEST_OUT_DIR "/help_none_" + tag + ".png",
                help = KV_TEST_OUT_DIR "/help_" + tag + ".png";
    // Still: no sea, no fire, the men at rest, no message left of the match's start.
    Play("100 key F3\n100 key F5\n239 shot " + none + "\n240 key F1\n250 shot " + help +
             "\n250 quit\n",
         [&](Options& o) {
           o.width = size.w;
           o.height = size.h;
         });
    Box b = ChangedBox(none, help);
    ASSERT_GE(b.right, b.left) << tag;
    aspect[i++] = b.Aspect();
    // Every line inside the view with room to spare at the sides and below.
    EXPECT_GT(b.left, 0.02 * size.w) << tag;
    EXPECT_LT(b.right, 0.98 * size.w) << tag;
    EXPECT_LT(b.bottom, 0.98 * size.h) << tag;
  }
  // The help's block, and so each glyph, has the same shape in both windows.
  EXPECT_NEAR(aspect[1] / aspect[0], 1.0, 0.05) << aspect[0] << " " << aspect[1];
}

TEST(PlayInWindow, EscClosesTheHelpThenOpensTheMenuAndCtrlQQuitsMidHit) {
  const std::string shot = KV_TEST_OUT_DIR "/esc_quit.png";
  std::filesystem::remove(shot);
  nlohmann::json esc = Play("100 key F1\n110 key Escape\n120 key Escape\n400 quit\n",
                            [&](Options& o) { o.screenshot = shot; });
  for (const auto& m : esc["messages"]) EXPECT_NE(m["text"], "F1  - помощь F2  - дерево");
  // The second Esc opens the menu, which never quits by itself; the match waits under it.
  EXPECT_TRUE(esc["menu"]["open"].get<bool>());
  EXPECT_EQ(esc["menu"]["focus"], "resume");
  EXPECT_EQ(esc["sim_time"], Play("119 quit\n")["sim_time"]);
  EXPECT_TRUE(std::filesystem::exists(shot));  // as on any end of a run
  const std::string hit =
      "120 aim human 3\n"
      "122 press right\n"
      "124 release right\n"
      "125 aim human 3\n"
      "126 press left\n"
      "186 release left\n";
  nlohmann::json ctrlQ = Play(hit + "190 key ctrl+Q\n400 quit\n");
  EXPECT_EQ(ctrlQ["turn_state"], 2);  // the hit still running
  EXPECT_GE(ctrlQ["moving"], 1);
  EXPECT_EQ(ctrlQ["sim_time"], Play(hit + "190 quit\n")["sim_time"]);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// One man left a side: the side to play first (the script's "human") near its
// own edge, the other's near that same edge, so that a hit away from its
// striker drives him off.
void LastManEach(Game& game) {
  Side first = game.match.toMove();
  float firstEdge = first == Side::Black ? -1 : 1;  // black plays from z < 0
  for (Side side : {Side::Black, Side::White}) {
    SceneObject& group = side == Side::Black ? game.desk.Black() : game.desk.White();
    float x = side == Side::Black ? -20 : 20;
    auto put = [&](SceneObject& man, Vec3 at) {
      man.SetPosition(at);
      game.physics.SyncBodyToObject(*game.physics.BodyOf(man));
    };
    for (size_t i = 1; i < group.ChildCount(); ++i) put(group.Child(i), {x, -1.3f, 2.0f * i});
    float y = group.Child(0).Position().y;
    put(group.Child(0),
        side == first ? Vec3{-3.3f, y, firstEdge * 5.5f} : Vec3{3.3f, y, firstEdge * 9.0f});
  }
}

// Two people at the mouse: the first taps his man (nothing changes, the turn
// passes to the other colour and the view to its side); the second drives
// his last man off, and the round is the first's.
TEST(PlayInWindow, TwoPlayersStrikeInTurnAndARoundIsWon) {
  const std::string firstHit =
      "60 aim human 0\n62 press right\n64 release right\n66 aim human 0\n"
      "68 press left\n70 release left\n";
  const std::string shot = KV_TEST_OUT_DIR "/two_players.png";
  auto two = [](Options& o) { o.twoPlayers = true; };
  nlohmann::json passed = Play(firstHit + "420 quit\n", two, LastManEach);
  bool firstBlack = passed["human_is_black"];
  EXPECT_EQ(passed["mode"], "two_players");
  EXPECT_EQ(passed["round_hit_count"], 1);
  EXPECT_FALSE(passed["human_to_move"].get<bool>());
  EXPECT_EQ(passed["turn_state"], 0);  // a person's to strike
  std::string status = passed["status"]["text"];
  EXPECT_EQ(status.substr(0, status.find('\n')),
            firstBlack ? "Ходят белые   Два игрока (Tab)" : "Ходят красные   Два игрока (Tab)");
  EXPECT_NE(status.find("\nна доске: красные 1, белые 1   линии: красные 1, белые 1"),
            std::string::npos)
      << status;
  // The view has gone round to the side to play.
  double eyeZ = passed["camera"]["pos"][2];
  EXPECT_EQ(eyeZ > 0, firstBlack);

  nlohmann::json won = Play(firstHit +
                                "430 aim computer 0\n432 press right\n434 release right\n"
                                "436 aim computer 0\n438 shot " +
                                shot +
                                "\n440 press left\n"
                                "560 release left\n1000 quit\n",
                            two, LastManEach);
  EXPECT_EQ(won["human_is_black"], firstBlack);
  EXPECT_EQ(won[firstBlack ? "black_line" : "white_line"], 2);
  EXPECT_EQ(won[firstBlack ? "white_line" : "black_line"], 1);
  // The round's score lines name the sides by colour.
  std::string shown;
  for (const auto& m : won["messages"]) shown += m["text"].get<std::string>() + '\n';
  EXPECT_NE(shown.find("красные : "), std::string::npos) << shown;
  EXPECT_NE(shown.find("белые : "), std::string::npos) << shown;
  EXPECT_EQ(won["turn_state"], 0);
  EXPECT_EQ(won["ai_hit_series"], 0);
}

// A game controller of SDL's own, plugged in once the window is open, plays
// a hit: each frame it holds what the timeline says, read when SDL asks it.
class VirtualPad {
 public:
  // From this frame on, hold the button down or not, or the axis at value (-1 to 1).
  struct Change {
    long long frame;
    int button;  // SDL_GameControllerButton, or -1 for an axis
    int axis;
    float value;
  };

  VirtualPad(Game& game, std::vector<Change> timeline)
      : platform_(game.platform), timeline_(std::move(timeline)) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "kolvesh3d test pad";
    desc.userdata = this;
    desc.Update = [](void* self) { static_cast<VirtualPad*>(self)->Update(); };
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_TRUE(joystick_) << SDL_GetError();
    EXPECT_TRUE(SDL_IsGameController(index));
  }
  ~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

 private:
  void Update() {
    auto frame = std::llround(platform_.Now() * 60);
    for (; next_ < timeline_.size() && timeline_[next_].frame <= frame; ++next_) {
      const Change& c = timeline_[next_];
      if (c.button >= 0)
        SDL_JoystickSetVirtualButton(joystick_, c.button, c.value != 0);
      else
        SDL_JoystickSetVirtualAxis(joystick_, c.axis,
                                   static_cast<Sint16>(c.value * SDL_JOYSTICK_AXIS_MAX));
    }
  }

  Platform& platform_;
  std::vector<Change> timeline_;
  size_t next_ = 0;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(PlayInWindow, AControllerPluggedInChoosesDrawsAndStrikes) {
  const std::string drawing = KV_TEST_OUT_DIR "/pad_drawing.png";
  const int noAxis = 0;
  std::unique_ptr<VirtualPad> pad;
  nlohmann::json s = Play("200 shot " + drawing + "\n700 quit\n", {}, [&](Game& game) {
    pad = std::make_unique<VirtualPad>(
        game, std::vector<VirtualPad::Change>{
                  {120, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, noAxis, 1},
                  {122, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, noAxis, 0},
                  {124, -1, SDL_CONTROLLER_AXIS_LEFTX, -1},  // the aim a little left
                  {130, -1, SDL_CONTROLLER_AXIS_LEFTX, 0},
                  {132, SDL_CONTROLLER_BUTTON_A, noAxis, 1},
                  {222, SDL_CONTROLLER_BUTTON_A, noAxis, 0},  // held 1.5 s
              });
  });
  pad.reset();
  EXPECT_EQ(s["round_hit_count"], 1);
  EXPECT_NE(s["turn_state"], 1);  // the draw was struck
  auto fill = [](int r, int g, int b) { return r > 200 && g > 140 && g < 225 && b < 110; };
  EXPECT_GT(CornerPixels(drawing, fill), 150);  // the meter, over a second into the draw
}

// The window names a controller's input by SDL's names, and one pulled out
// with a button held and a stick off centre leaves them at rest.
TEST(PlayInWindow, AControllerPulledOutLetsGoAndComesToRest) {
  SdlPlatform platform(320, 240, false, 1.0 / 60);
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_TRUE(joystick) << SDL_GetError();
  auto events = [&platform] {
    std::vector<Event> got;
    for (int frame = 0; frame < 3; ++frame) {
      while (auto e = platform.PollEvent())
        if (std::holds_alternative<PadButtonEvent>(*e) || std::holds_alternative<PadAxisEvent>(*e))
          got.push_back(*e);
      platform.EndFrame();
    }
    return got;
  };
  events();  // plugged in
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MIN);
  std::vector<Event> moved = events();
  ASSERT_EQ(moved.size(), 2u);
  auto of = [&moved]<typename E>(E*) -> const E* {
    for (const Event& e : moved)
      if (auto* got = std::get_if<E>(&e)) return got;
    return nullptr;
  };
  const auto* shoulder = of(static_cast<PadButtonEvent*>(nullptr));
  ASSERT_TRUE(shoulder);
  EXPECT_EQ(shoulder->button, "leftshoulder");
  EXPECT_TRUE(shoulder->down);
  const auto* stick = of(static_cast<PadAxisEvent*>(nullptr));
  ASSERT_TRUE(stick);
  EXPECT_EQ(stick->axis, "righty");
  EXPECT_EQ(stick->value, -1.0f);  // SDL's far end is a step beyond the near one
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  std::vector<Event> rest = events();
  moved = rest;
  const auto* atRest = of(static_cast<PadAxisEvent*>(nullptr));
  ASSERT_TRUE(atRest);
  EXPECT_EQ(atRest->axis, "righty");
  EXPECT_EQ(atRest->value, 0.0f);
  EXPECT_EQ(atRest->pad, stick->pad);
  const auto* letGo = of(static_cast<PadButtonEvent*>(nullptr));
  ASSERT_TRUE(letGo);
  EXPECT_EQ(letGo->button, "leftshoulder");
  EXPECT_FALSE(letGo->down);
}

}  // namespace
}  // namespace kv
