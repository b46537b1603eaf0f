// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer plays its chosen hit: the cue draws back behind the striker,
// and when it ends the striker is struck towards the aim point.
#include "ai/ai_constants.h"
#include "game/form.h"
#include "platform/platform.h"
#include "util/cp1251.h"
#include "util/math_util.h"

namespace kv {

// Positions keep the order of the side's children, so an index into the result is also a child
// index; AIMakeHit finds its striker by such an index.
std::vector<Vec3> TForm1::MenPositions(const SceneObject& side) const {
  std::vector<Vec3> p;
  p.reserve(side.ChildCount());
  for (auto& m : side.Children()) p.push_back(m->Position());
  return p;
}

// Rebuilds AIHitList with the computer's men as strikers and the other side's as targets. A later
// AIMakeHit needs the same computerIsBlack, because ManIndex counts within one side only.
void TForm1::AICalc(bool computerIsBlack) {
  const SceneObject& own = computerIsBlack ? desk.Black() : desk.White();
  const SceneObject& other = computerIsBlack ? desk.White() : desk.Black();
  kv::AICalc(
      MenPositions(own), MenPositions(other), [this](Vec3 p) { return desk.IsManOnDesk(p); },
      AIHitList);
}

// Only UpDown2 receives the choice here. Edit2Change copies it to AIHitIndex, which AIStartCueHit
// and AIMakeHit read.
int TForm1::AIFindBestHit() {
  SearchReport report;
  int chosen = kv::AIFindBestHit(AIHitList, state.RoundHitCount, random, &report);
  if (report.usedFallback) ++tally.fallbackSearches;
  UpDown2 = chosen;
  return chosen;
}

void TForm1::AIStartCueHit() {
  if (AIHitIndex < 0 || AIHitIndex >= static_cast<int>(AIHitList.size())) return;
  // Leaving before TurnState is set keeps the turn as it was while men are still moving.
  if (desk.CountMenMoving() != 0) return;
  state.TurnState = 3;
  const THit1& h = AIHitList[AIHitIndex];
  // The negative distance steps away from the aim: with the striker at x = 0 and the aim at x = 5,
  // the point is x = -1.
  Vec3 behindAim = MoveTowards(h.ManPos, h.AimPoint, -ai::kCueOffset);
  cue->PlaceByDirection(h.ManPos, behindAim);
  cue->StartHit(MoveTowards(h.ManPos, h.TargetPos, -ai::kCueOffset));
}

// The push runs from point through the man, flattened so that it has no vertical part. After
// normalizing, strength alone sets its size: an offset of (3, 0.2, 4) becomes (0.6, 0, 0.8), and
// strength 100 gives (60, 0, 80).
void TForm1::HitFromPoint(Vec3 point, SceneObject& man, float strength) {
  Vec3 d = man.Position() - point;
  d.y = 0;
  d = Normalize(d);
  if (Body* b = physics.BodyOf(man)) physics.AddImpulse(*b, d * strength, man.Position());
}

void TForm1::AIMakeHit(bool computerIsBlack) {
  if (AIHitIndex < 0 || AIHitIndex >= static_cast<int>(AIHitList.size())) return;
  // Both counts are taken before the impulse, so they describe the desk as it stood before this
  // hit.
  state.AIBlackLastCount = desk.CountBlackManInDesk();
  state.AIWhiteLastCount = desk.CountWhiteManInDesk();
  state.TurnState = 2;
  const THit1& h = AIHitList[AIHitIndex];
  StrengthTerms t = ComputeStrength(h);
  float s = t.strength;
  int humanLost = state.HumanIsBlack ? state.BlackMansAllCount : state.WhiteMansAllCount;
  if (IsHandicapped(humanLost, HumanLine(), state.AIHitSeries, CountHumanManInDesk())) {
    // The factor comes after the clamp in ComputeStrength, so a full hit of 170 rises to 255.
    s *= ai::kHandicapFactor;
    if (state.HandicapNotice) {
      platform.Beep();
      messages->AddMessage(state.AIHitSeries > ai::kHandicapSeries ? "BAD AI Ser" : "BAD AI End");
    }
  }
  SceneObject& side = computerIsBlack ? desk.Black() : desk.White();
  if (h.ManIndex < 0 || h.ManIndex >= static_cast<int>(side.ChildCount())) {
    ShowError("Error ! HitAI");
    return;
  }
  SceneObject& man = side.Child(h.ManIndex);
  HitFromPoint(MoveTowards(h.ManPos, h.AimPoint, -ai::kCueOffset), man, s);
  // This uses the unscaled total, not s, so the handicap does not change it; a total of 0.3 gives
  // 0.8, and 0.5 or more gives 1.
  sound->Play1("HITFAST1.wav", scene.Find("GLPlane1"), ClampFloat(t.total + 0.5f, 0, 1), false,
              false);
  state.LastStruckMan = &man;
  if (timer1_.Enabled()) timer1_.Restart(platform.Now());
  // h refers into this list, so it may be cleared only after the last use of h. Both indices go
  // with it, since they would point at nothing.
  AIHitList.clear();
  UpDown2 = -1;
  AIHitIndex = -1;
  scene.Get("GLLines1").visible = false;
}

void TForm1::Button6Click() {
  AIMakeHit(state.CheckBox1);
  ++state.RoundHitCount;
}

// Makes the candidate numbered in UpDown2 the one to be played, and draws its lines. A number past
// the end of the list resets both indices to -1 and hides the lines.
void TForm1::Edit2Change() {
  SceneObject& lines1 = scene.Get("GLLines1");
  AIHitIndex = UpDown2;
  if (UpDown2 == -1) {
    lines1.visible = false;
    return;
  }
  if (AIHitList.empty() || UpDown2 >= static_cast<int>(AIHitList.size())) {
    UpDown2 = -1;
    AIHitIndex = -1;
    lines1.visible = false;
    return;
  }
  const THit1& h = AIHitList[UpDown2];
  auto& path = std::get<LinesShape>(lines1.shape);
  // One unbroken line: it starts 10 behind the striker, goes through the target, makes a short
  // detour to the aim point and back, then runs on to the edge.
  path.nodes = {MoveTowards(h.ManPos, h.TargetPos, -10),
                h.ManPos,
                h.TargetPos,
                h.AimPoint,
                h.TargetPos,
                h.BortPoint};
  lines1.SetPosition({0, 0.3f, 0});
  lines1.ShapeChanged();
  lines1.visible = true;
  if (h.BortIndex >= 0 && h.BortIndex <= 3) {
    SceneObject& lines2 = lines1.Child(0);
    std::get<LinesShape>(lines2.shape).nodes = {BortSegments[h.BortIndex][0],
                                                BortSegments[h.BortIndex][1]};
    lines2.ShapeChanged();
  }
}

}  // namespace kv
