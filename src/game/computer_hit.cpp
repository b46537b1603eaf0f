// The computer plays its chosen hit: the cue draws back behind the striker,
// and when it ends the striker is struck towards the aim point.
#include "ai/ai_constants.h"
#include "game/form.h"
#include "platform/platform.h"
#include "util/cp1251.h"
#include "util/math_util.h"

namespace kv {

// Carries a computer turn from the listing of hits to the strike. ListCandidateHits fills
// candidateHits, ChooseComputerHit puts an index into that list in shownCandidate, and
// ShowCandidateLines copies the index to chosenHit and draws the hit. StartComputerCue and
// ComputerStrikes both work from chosenHit, so a list refilled between them needs a new choice.
// The strike ends by clearing the list and both indexes.
std::vector<Vec3> TForm1::MenPositions(const SceneObject& side) const {
  std::vector<Vec3> p;
  p.reserve(side.ChildCount());
  for (auto& m : side.Children()) p.push_back(m->Position());
  return p;
}

void TForm1::ListCandidateHits(Side striker) {
  const SceneObject& own = striker == Side::Black ? desk.Black() : desk.White();
  const SceneObject& other = striker == Side::Black ? desk.White() : desk.Black();
  kv::AICalc(
      MenPositions(own), MenPositions(other), [this](Vec3 p) { return desk.IsManOnDesk(p); },
      candidateHits);
}

int TForm1::ChooseComputerHit() {
  SearchReport report;
  int chosen = kv::AIFindBestHit(candidateHits, match.roundHits(), random, &report);
  if (report.usedFallback) ++fallbackSearches;
  shownCandidate = chosen;
  return chosen;
}

void TForm1::StartComputerCue() {
  if (chosenHit < 0 || chosenHit >= static_cast<int>(candidateHits.size())) return;
  // CountMenMoving compares with the positions seen at its previous call, so asking here also
  // renews that record. While a man moves, the turn and the cue stay as they are.
  if (desk.CountMenMoving() != 0) return;
  match.SetTurn(Turn::ComputerDrawing);
  const THit1& h = candidateHits[chosenHit];
  Vec3 behindAim = MoveTowards(h.ManPos, h.AimPoint, -ai::kCueOffset);
  cue->PlaceByDirection(h.ManPos, behindAim);
  cue->StartHit(MoveTowards(h.ManPos, h.TargetPos, -ai::kCueOffset));
}

void TForm1::StrikeFromPoint(Side side, Vec3 point, SceneObject& man, float strength) {
  Vec3 d = man.Position() - point;
  // Height is dropped before normalizing, so the push is level and its size comes from strength
  // alone.
  d.y = 0;
  d = Normalize(d);
  match.Strike(side, man, d * strength, man.Position());
  ApplyMatchEvents();
}

void TForm1::ComputerStrikes() {
  if (chosenHit < 0 || chosenHit >= static_cast<int>(candidateHits.size())) {
    match.SetTurn(Turn::MenRolling);  // judged as a hit that changed nothing
    return;
  }
  const THit1& h = candidateHits[chosenHit];
  StrengthTerms t = ComputeStrength(h);
  float s = t.strength;
  if (IsHandicapped(match.Lost(match.personSide()), match.Line(Player::Person),
                    match.computerSeries(), match.MenOnDesk(Player::Person))) {
    s *= ai::kHandicapFactor;
    // The weakening above applies with or without the notice; this switch governs only the beep
    // and the message.
    if (state.HandicapNotice) {
      platform.Beep();
      messages->AddMessage(match.computerSeries() > ai::kHandicapSeries ? "BAD AI Ser"
                                                                        : "BAD AI End");
    }
  }
  Side side = match.computerSide();
  SceneObject& group = side == Side::Black ? desk.Black() : desk.White();
  // The index dates from the listing, so it is checked against the men the group has now before
  // Child uses it. The turn still moves on to MenRolling when it does not fit.
  if (h.ManIndex < 0 || h.ManIndex >= static_cast<int>(group.ChildCount())) {
    match.SetTurn(Turn::MenRolling);
    ShowError("Error ! HitAI");
    return;
  }
  SceneObject& man = group.Child(h.ManIndex);
  StrikeFromPoint(side, MoveTowards(h.ManPos, h.AimPoint, -ai::kCueOffset), man, s);
  // The volume comes from the total before any handicap: 0.2 plays at 0.7, and 0.5 or more plays
  // at full volume.
  sound->Play1("HITFAST1.wav", scene.Find("GLPlane1"), ClampFloat(t.total + 0.5f, 0, 1), false,
               false);
  if (timer1_.Enabled()) timer1_.Restart(platform.Now());
  // h refers to an element of this list, so the list is cleared only after the last use of h.
  candidateHits.clear();
  shownCandidate = -1;
  chosenHit = -1;
  scene.Get("GLLines1").visible = false;
}

void TForm1::ShowCandidateLines() {
  SceneObject& lines1 = scene.Get("GLLines1");
  // Copied before the checks, so showing nothing (-1) also drops the choice, and StartComputerCue
  // then returns at once.
  chosenHit = shownCandidate;
  if (shownCandidate == -1) {
    lines1.visible = false;
    return;
  }
  if (candidateHits.empty() || shownCandidate >= static_cast<int>(candidateHits.size())) {
    shownCandidate = -1;
    chosenHit = -1;
    lines1.visible = false;
    return;
  }
  const THit1& h = candidateHits[shownCandidate];
  auto& path = std::get<LinesShape>(lines1.shape);
  // TargetPos comes twice so that one unbroken line can branch there: out to AimPoint and back,
  // then on to BortPoint.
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
