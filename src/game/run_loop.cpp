/*
 * Runs one game from the form's creation to its close. Each pass of the loop drains the platform's
 * events, ticks the form, draws it if there is a view and ends the frame. A quit event leaves
 * before the tick, while the frame budget leaves after the frame has ended. A headless run also
 * narrates when the men come to rest. The state dump reads the live form, so it is built before
 * FormClose and printed after it.
 */
#include "game/run_loop.h"

#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>

#include "game/form.h"
#include "platform/platform.h"
#include "util/cp1251.h"

namespace kv {

namespace {

constexpr float kRestSpeed = 0.05f;  // a man slower than this counts as still

void Dispatch(TForm1& form, const Event& e) {
  if (std::holds_alternative<ResizeEvent>(e)) form.FormResize();
  // Mouse, wheel and keys reach the game as their parts land.
}

// Men whose bodies still move, by their velocities (a snapshot, unlike the
// game's own movement count, which compares positions between its calls).
bool ManMovingNow(TForm1& form, const SceneObject& man) {
  const Body* b = form.physics.BodyOf(man);
  // A man with no body or a sleeping one counts as still. Spin alone is enough to count as moving:
  // 0.06 of angular velocity on a man that does not travel.
  return b && form.physics.IsAwake(*b) &&
         (Length(form.physics.LinearVelocity(*b)) > kRestSpeed ||
          Length(form.physics.AngularVelocity(*b)) > kRestSpeed);
}

int MenMovingNow(TForm1& form) {
  int n = 0;
  for (const SceneObject* group : {&form.desk.White(), &form.desk.Black()})
    for (auto& m : group->Children()) n += ManMovingNow(form, *m);
  return n;
}

}  // namespace

std::string DumpState(TForm1& form) {
  using nlohmann::json;
  const GameState& s = form.state;
  json men = json::array();
  int moving = 0;
  for (const SceneObject* group : {&form.desk.White(), &form.desk.Black()}) {
    bool white = group == &form.desk.White();
    for (size_t i = 0; i < group->ChildCount(); ++i) {
      const SceneObject& m = group->Child(i);
      Vec3 p = m.Position(), u = m.Up();
      // The index counts within one colour's group, so a man is identified by colour and index
      // together.
      men.push_back({{"color", white ? "white" : "black"},
                     {"index", i},
                     {"pos", {p.x, p.y, p.z}},
                     {"up", {u.x, u.y, u.z}},
                     {"on_desk", form.desk.IsManOnDesk(p)}});
      moving += ManMovingNow(form, m);
    }
  }
  json notices = json::array();
  for (const auto& n : form.platform.Notices()) notices.push_back(n);
  json j = {{"turn_state", s.TurnState},
            {"human_is_black", s.HumanIsBlack},
            {"white_line", s.WhiteLine},
            {"black_line", s.BlackLine},
            {"men", men},
            {"moving", moving},
            {"match_over", s.MatchOver},
            {"white_on_desk", form.desk.CountWhiteManInDesk()},
            {"black_on_desk", form.desk.CountBlackManInDesk()},
            {"seed", form.random.SeedValue()},
            {"sim_time", form.physics.Time()},
            {"notices", notices}};
  return j.dump();
}

int RunGame(Platform& platform, const Options& options, FrameView* view, std::ostream& out) {
  TForm1 form(platform, options);
  // Set before FormCreate, so that messages raised during creation are echoed too.
  if (platform.IsHeadless())
    form.messageEcho = [&out](const std::string& line) { out << Cp1251ToUtf8(line) << '\n'; };
  // A failed creation ends here with exit code 1: no FormClose, no dump.
  if (!form.FormCreate()) return 1;
  form.FormShow();
  if (options.start) form.Button11Click();

  long long frames = 0;
  bool shotTaken = false;
  bool wasMoving = false;
  bool quit = false;
  while (!quit) {
    // Events queued behind a quit are still dispatched; the loop ends only once the queue is
    // empty.
    while (auto e = platform.PollEvent()) {
      if (std::holds_alternative<QuitEvent>(*e))
        quit = true;
      else
        Dispatch(form, *e);
    }
    if (quit) break;
    form.Tick();
    if (platform.IsHeadless() && form.desk.HasMen()) {
      // Tell what happened: when the men come to rest.
      bool moving = MenMovingNow(form) > 0;
      // Prints on the change only: moving, moving, still gives one line, at the third frame.
      if (wasMoving && !moving)
        out << "t=" << std::fixed << std::setprecision(2) << platform.Now()
            << " s: the men are at rest\n";
      wasMoving = moving;
    }
    if (view) {
      view->Draw(form.scene, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
      form.FrameDrawn();
    }
    ++frames;
    // The count already includes this frame, so a budget of 1 ends after one pass. Without a
    // budget only a quit ends the loop.
    bool last = options.frames && frames >= *options.frames;
    if (last && view && !options.screenshot.empty())
      shotTaken = view->SaveScreenshot(options.screenshot);
    platform.EndFrame();
    if (last) break;
  }
  // Reached when a quit came before the last frame or the save failed: draw once more and try
  // again.
  if (!options.screenshot.empty() && !shotTaken) {
    if (view) {
      view->Draw(form.scene, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
      shotTaken = view->SaveScreenshot(options.screenshot);
    }
    // A missing screenshot is only reported; the exit code stays 0.
    if (!shotTaken)
      std::cerr << "no screenshot written to " << options.screenshot
                << (view ? "" : ": nothing is drawn in a headless run") << '\n';
  }
  if (platform.IsHeadless())
    out << "after " << frames << " frames: " << form.desk.CountWhiteManInDesk() << " white and "
        << form.desk.CountBlackManInDesk() << " black men on the desk\n";
  std::string dump = options.dumpState ? DumpState(form) : std::string();
  form.FormClose();
  if (options.dumpState) out << dump << '\n';
  out.flush();
  return 0;
}

}  // namespace kv
