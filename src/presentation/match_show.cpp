// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/match_show.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "ai/ai_constants.h"
#include "audio/sound.h"
#include "game/desk.h"
#include "game/game_constants.h"
#include "platform/platform.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "presentation/scenery_layout.h"
#include "presentation/status_line.h"
#include "scene/scene.h"
#include "util/overloaded.h"
#include "util/translate.h"

namespace kv {

namespace {

// Turns the match's events into messages, sounds, banner changes, cue movements and camera moves.
// Apply picks a handler by the event's type and passes the longer cases to ShowStroke,
// AnnounceTurn and ShowMatchWon. Messages take the queue's holdTime at the moment they are added,
// so a handler that wants its own time sets it first, and the value stays for later events.
// SetIntro puts the camera where an intro phase begins, and StepIntro then moves it as time
// passes.
constexpr float kRoundHold = 3.0f, kMatchHold = 30.0f, kMatchStartHold = 1.0f;
// The game's own banner, its subtitle in Russian, and the same in English.
constexpr const char* kTitleBanner = "074.jpg";
constexpr const char* kTitleBannerEnglish = "074_en.jpg";

// The score is padded to three places, so "you" with 2 gives "you :   2". A line longer than 63
// bytes is cut to fit the buffer.
std::string ScoreLine(const std::string& name, int score) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s : %3d", name.c_str(), score);
  return buf;
}

}  // namespace

// The references are read from parts_, not from the moved argument. This works because parts_ is
// declared before them in the class and is therefore initialised first.
MatchShow::MatchShow(Parts parts)
    : parts_(std::move(parts)),
      banner_(parts_.places.banner),
      bannerPlate_(parts_.places.bannerPlate),
      ground_(parts_.places.ground),
      moon_(parts_.places.moon) {}

// TRANSLATORS: "you" and "AI" name the two sides in the score lines.
std::string MatchShow::SideName(const MatchState& state, Side side) {
  if (!state.rules.computerSide) return SideColourName(side);
  return state.IsComputers(side) ? ShownText("AI") : ShownText("you");
}
std::string MatchShow::WonText(const MatchState& state, Side winner) {
  // Side::Black is the side the player sees called red.
  if (!state.rules.computerSide)
    return winner == Side::Black ? ShownText("Red wins!") : ShownText("White wins!");
  return state.IsComputers(winner) ? ShownText("The computer wins!") : ShownText("You win!");
}
std::string MatchShow::MatchWonText(const MatchState& state, Side winner) {
  if (!state.rules.computerSide)
    return winner == Side::Black ? ShownText("Red won every game!")
                                 : ShownText("White won every game!");
  return state.IsComputers(winner) ? ShownText("The computer won every game!")
                                   : ShownText("You won every game!");
}

// The drawn case must be tested first, because the last line dereferences winner.
std::string MatchShow::RoundGoesOnText(const MatchState& state, std::optional<Side> winner) {
  // TRANSLATORS: a round's result, under its score; at most 28 characters.
  if (!winner) return ShownText("Round drawn - match goes on");
  // Two people, or a friend over the network: the winner's colour is told above.
  if (!state.rules.computerSide) return ShownText("Round over - match goes on");
  return state.IsComputers(*winner) ? ShownText("Round lost - match goes on")
                                    : ShownText("Round won - match goes on");
}

void MatchShow::AddScoreLines(const MatchState& state, const MatchScore& score) {
  // Each side with the number of opposing men lost in the match.
  parts_.messages.AddMessage(ScoreLine(SideName(state, Side::Black), score.whiteLost));
  // The counts are crossed over: with 5 white and 3 black men lost, Black's line shows 5 and
  // White's shows 3.
  parts_.messages.AddMessage(ScoreLine(SideName(state, Side::White), score.blackLost));
}

bool MatchShow::LoadBannerPicture(const std::string& name) {
  if (!parts_.loadPicture || !parts_.loadPicture(name)) return false;  // the banner keeps its own
  // Any newly loaded picture clears the flag, and ShowTitleBanner sets it again afterwards. A
  // failed load returns above, leaving both picture and flag alone.
  titleBannerShown_ = false;
  bannerPlate_.material.texture = name;
  // The result is used without a null test, so loadPicture may return true only once the library
  // holds the picture under this name.
  const Picture* p = parts_.scene.pictures.Find(name);
  // The picture keeps its proportions on the 4.5 x 3 plate.
  Vec3 sc = bannerPlate_.Scale();
  // A 640 x 480 picture has the ratio 1.333, so z becomes 1.5 / 1.333 = 1.125; a 3:2 picture gives
  // 1. The value replaces the old z rather than multiplying it, so repeated loads do not add up.
  sc.z = (4.5f / 3.0f) / (static_cast<float>(p->width) / p->height);
  bannerPlate_.SetScale(sc);
  return true;
}

void MatchShow::ShowTitleBanner() {
  // The English picture is tried only when the language is English; if it cannot be loaded, the
  // next line falls back to the common one.
  bool shown = CurrentLanguage() == Language::English && LoadBannerPicture(kTitleBannerEnglish);
  if (!shown) shown = LoadBannerPicture(kTitleBanner);
  // Set last, because a successful LoadBannerPicture has just cleared the flag.
  titleBannerShown_ = shown;
}

void MatchShow::LanguageChanged() {
  // Another picture, such as the victory one, stays when the language changes.
  if (titleBannerShown_) ShowTitleBanner();
}

void MatchShow::PlaceBanner(bool blackSide) {
  // About the square root of one half, so the direction vectors below have length 1. The two
  // placements are mirror images through the vertical axis.
  const float d = 0.70711f;
  banner_.SetPosition(blackSide ? Vec3{28, 2.1f, 27} : Vec3{-28, 2.1f, -27});
  banner_.SetOrientation(blackSide ? Vec3{d, 0, -d} : Vec3{-d, 0, d}, {0, 1, 0});
}

void MatchShow::ShowMatchWon(const MatchState& state, Side winner, const MatchScore& score) {
  // Two people: a person won either way; the reward faces the winner.
  bool personWon = !state.IsComputers(winner);
  bool winnerBlack = winner == Side::Black;
  FloatingMessages& messages = parts_.messages;
  // If this loads, it also clears the title flag, so a later language change will not replace the
  // reward.
  if (personWon) LoadBannerPicture("irva01.jpg");
  messages.ClearMessages();
  // Must precede the AddMessage calls, which read it. With the default holdStep of 0.4 the five
  // lines wait 30, 30.4, 30.8, 31.2 and 31.6 seconds, and so rise one after another.
  messages.holdTime = kMatchHold;
  messages.AddMessage(MatchWonText(state, winner));
  // TRANSLATORS: each verdict is two lines, each at most 28 characters.
  if (!personWon) {
    messages.AddMessage(ShownText("A triumph for"));
    messages.AddMessage(ShownText("artificial intelligence!"));
  } else {
    messages.AddMessage(ShownText("A victory for"));
    messages.AddMessage(ShownText("the human mind!"));
    if (winnerBlack) PlaceBanner(false);
  }
  AddScoreLines(state, score);
  // Moves the camera to the orbit's view point at once; StepIntro turns it from there.
  SetIntro(Intro::Orbit);
}

// Leaves holdTime as it stands, so a turn announced after a round's result uses that result's
// hold. The lines are added below those already shown, without clearing them.
void MatchShow::AnnounceTurn(const MatchState& state, Side toMove) {
  if (!state.rules.computerSide) {
    parts_.messages.AddMessage(SideToPlayText(toMove));
    parts_.sound.PlaySound("SHIP.wav", &SoundSystem::AtListener(), 0.05f, true, false);
  } else if (!state.IsComputers(toMove)) {
    parts_.messages.AddMessage(ShownText("Your turn"));
    parts_.sound.PlaySound("SHIP.wav", &SoundSystem::AtListener(), 0.05f, true, false);
  } else {
    parts_.messages.AddMessage(ShownText("Computer's turn"));
    // The camera may have no target; the moon then serves as the sound's source.
    const SceneObject* at = parts_.scene.camera.target ? parts_.scene.camera.target : &moon_;
    parts_.sound.PlaySound("HORSE.wav", at, 1.0f, true, false);
  }
}

void MatchShow::ShowStroke(const MatchState& state, const event::HitStruck& h) {
  bool computer = state.IsComputers(h.man.side);
  if (computer && h.weakened && handicapNotice) {
    parts_.platform.Beep();
    // The text tells whether the side's series is above the handicap limit. It does not pass
    // through ShownText, unlike the player's messages.
    parts_.messages.AddMessage(state.Series(h.man.side) > ai::kHandicapSeries ? "BAD AI Ser"
                                                                              : "BAD AI End");
  }
  // The computer's stroke sounds from the ground, a person's from the man.
  const SceneObject* at =
      computer ? &ground_ : &parts_.desk.Men(h.man.side).Child(static_cast<size_t>(h.man.index));
  // The man's index is used as his child number under Men, so the two numberings must agree.
  parts_.sound.PlaySound("HITFAST1.wav", at, h.loudness, false, false);
  // Only the computer's stroke puts the cue back here; a person's leaves it untouched.
  if (computer && parts_.cue) parts_.cue->EndDraw();
}

void MatchShow::Apply(const MatchEvent& e, const MatchState& state, Side home) {
  FloatingMessages& messages = parts_.messages;
  // std::visit needs a handler for each event type, which is why events that show nothing still
  // have an empty one. A new event type has to be given its own here.
  std::visit(Overloaded{
                 [&](const event::MatchStarted& m) {
                   messages.ClearMessages();
                   messages.holdTime = kMatchStartHold;
                   // The camera moves to this machine's side of the desk.
                   Vec3& eye = parts_.scene.camera.position;
                   // With a computer in the match, the text below names the side opposite the
                   // computer's, while the camera and banner follow home.
                   bool black = home == Side::Black;
                   if (!m.rules.computerSide)
                     messages.AddMessage(SideToPlayText(m.opening));  // the drawn side begins
                   else
                     messages.AddMessage(Opposite(*m.rules.computerSide) == Side::Black
                                             ? ShownText("You play red")
                                             : ShownText("You play white"));
                   // Only the sign of z changes: 12 becomes -12 for black and stays 12 for white.
                   // The camera keeps its distance and height, and repeating the step changes
                   // nothing.
                   eye.z = black ? -std::fabs(eye.z) : std::fabs(eye.z);
                   PlaceBanner(black);
                 },
                 [&](const event::RoundSetUp&) {
                   // Hiding also returns the model to rest, so no draw carries over into the new
                   // round.
                   if (parts_.cue) parts_.cue->Show(false);
                   parts_.sound.PlaySound("HITFAST1ALL.wav", &ground_, 1.0f, false, false);
                 },
                 [&](const event::HitStruck& h) { ShowStroke(state, h); },
                 [&](const event::DrawDropped&) {
                   // ShowStroke does not run for this event, so the cue has to be put back here.
                   // The setting below controls only the text.
                   if (parts_.cue) parts_.cue->EndDraw();
                   // Held past the full draw: nothing was struck, and the player is told so.
                   if (tellDroppedDraw)
                     messages.AddMessage(ShownText("Hit cancelled: press again"));
                 },
                 [&](const event::HitJudged&) {},
                 [&](const event::ComputerHumbled&) {
                   // Nothing is cleared and no hold is set: these lines join the ones already on
                   // view.
                   messages.AddMessage(ShownText("You will not leave"));
                   messages.AddMessage(ShownText("this island"));
                   messages.AddMessage(ShownText("until you win!"));
                 },
                 [&](const event::RoundDrawn& d) {
                   // Cleared before adding, so the result starts at the start row instead of below
                   // older lines.
                   messages.ClearMessages();
                   messages.holdTime = kRoundHold;
                   messages.AddMessage(ShownText("Draw!"));
                   AddScoreLines(state, d.score);
                   if (labelRounds) messages.AddMessage(RoundGoesOnText(state, std::nullopt));
                 },
                 [&](const event::RoundWon& r) {
                   messages.holdTime = kRoundHold;
                   messages.ClearMessages();
                   messages.AddMessage(WonText(state, r.winner));
                   AddScoreLines(state, r.score);
                   // The match's own result follows at once and takes the view.
                   if (labelRounds && !state.RoundWinsMatch(r.winner))
                     messages.AddMessage(RoundGoesOnText(state, r.winner));
                 },
                 [&](const event::MatchWon& m) { ShowMatchWon(state, m.winner, m.score); },
                 [&](const event::TurnChanged& t) { AnnounceTurn(state, t.toMove); },
                 [&](const event::TurnToStrike&) {},
             },
             e);
}

void MatchShow::SetIntro(Intro intro) {
  intro_ = intro;
  Vec3& eye = parts_.scene.camera.position;
  switch (intro) {
    case Intro::None:
      // Only lowers the camera: an eye already under the cap stays where it is.
      if (eye.y > camera::kIntroHeightCap) eye.y = camera::kIntroHeightCap;
      break;
    case Intro::FlyIn: eye = camera::kIntroTopPoint; break;
    case Intro::Orbit: eye = camera::kIntroViewPoint; break;
  }
}

void MatchShow::StepIntro(double dt) {
  if (intro_ == Intro::FlyIn) {
    // The phase is changed directly, not through SetIntro, which would make the camera jump to the
    // view point. The orbit thus goes on from where the flight ended, beginning with the next
    // step.
    if (IntroFlyStep(parts_.scene.camera, dt)) intro_ = Intro::Orbit;
  } else if (intro_ == Intro::Orbit) {
    OrbitCamera(parts_.scene.camera, 0, static_cast<float>(dt));
  }
}

void MatchShow::SkipIntro() {
  SetIntro(Intro::None);
  // Comes after SetIntro and replaces the whole position, including any height it has just capped.
  parts_.scene.camera.position = {game::kCameraStart[0], game::kCameraStart[1],
                                  game::kCameraStart[2]};
}

}  // namespace kv
