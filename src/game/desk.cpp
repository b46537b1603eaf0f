// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/desk.h"

#include "game/game_constants.h"
#include "physics/world.h"
#include "scene/scene.h"

namespace kv {

using namespace game;

namespace {
// Builds the men, puts them in place and tells where they are and whether they move. A man is a
// disc object with his rim as child 0, paired with a body in the physics world, so code that moves
// the object syncs the body afterwards. A man's index is his place among his group's children.
// Motion is judged in two ways: CountMenMoving compares positions with a record it keeps between
// calls, while CountMenMovingNow reads the bodies and keeps nothing.
const Color kWhiteColor{0.9f, 0.9f, 0.9f, 1};
const Color kBlackColor{1, 0, 0, 1};  // the black side is drawn red

// Relies on the rim being child 0, as CreateMan adds it.
void Paint(SceneObject& man, Color c) {
  man.material.diffuse = c;
  man.Child(0).material.diffuse = c;
}

// Rewrites last with the present positions on every call, so movement is measured from one call to
// the next. When the sizes differ, as on the first call with men, there is nothing to compare and
// the result is 0.
int MovedCount(const SceneObject& group, std::vector<Vec3>& last) {
  int n = 0;
  if (last.size() == group.ChildCount()) {
    for (size_t i = 0; i < last.size(); ++i)
      if (LengthSquared(group.Child(i).Position() - last[i]) > kMovingThresholdSq) ++n;
  } else {
    last.resize(group.ChildCount());
  }
  for (size_t i = 0; i < last.size(); ++i) last[i] = group.Child(i).Position();
  return n;
}
}  // namespace

Desk::Desk(Scene& scene, PhysicsWorld& physics)
    : scene_(scene),
      physics_(physics),
      white_(scene.Get("WhiteMen")),
      black_(scene.Get("BlackMen")),
      deskTop_(scene.Get("DeskTop")) {}

Vec3 Desk::WhiteStart(int column, int line) {
  return {(column - 4.5f) * kSquare, (16 - column) * kStartHeightStep + kWhiteStartBase,
          (4.5f - line) * kSquare};
}

Vec3 Desk::BlackStart(int column, int line) {
  return {(column - 4.5f) * kSquare, column * kStartHeightStep + kWhiteStartBase,
          (line - 4.5f) * kSquare};
}

void Desk::CreateMan(Vec3 position, SceneObject& group) {
  CylinderShape disc;
  disc.topRadius = disc.bottomRadius = kManDiscRadius;
  disc.height = kManHeight;
  disc.slices = kManSlices;
  disc.stacks = 1;
  disc.parts = CylinderShape::Top | CylinderShape::Bottom;
  SceneObject& man = group.AddChild("", disc);
  man.tag = kTagManBody;

  TorusShape ring;
  ring.majorRadius = ring.minorRadius = kRimRadius;
  ring.sides = kRimSides;
  ring.rings = kRimRings;
  SceneObject& rim = man.AddChild("", ring);
  rim.Pitch(90);
  rim.SetScale({1, 1, kRimFlatten});
  rim.tag = kTagRim;

  // The man is posed before his body is added, since no SyncBodyToObject follows here as it does
  // after later moves.
  man.SetPosition(position);
  man.SetDirection({kManTiltDirection[0], kManTiltDirection[1], kManTiltDirection[2]});
  physics_.AddChamferCylinder(man, kManBodyRadius, kManHeight, kManMass);
}

// Looking at black alone is enough for SetUpMen, which adds the men in pairs.
bool Desk::HasMen() const { return black_.ChildCount() > 0; }

void Desk::SetUpMen(int whiteLine, int blackLine) {
  if (!HasMen()) {
    for (int i = 1; i <= kMenPerSide; ++i) {
      CreateMan(WhiteStart(i, whiteLine), white_);
      CreateMan(BlackStart(i, blackLine), black_);
    }
    for (auto& m : white_.Children()) Paint(*m, kWhiteColor);
    for (auto& m : black_.Children()) Paint(*m, kBlackColor);
    return;
  }
  auto place = [&](SceneObject& group, bool white, int line) {
    for (size_t i = 0; i < group.ChildCount(); ++i) {
      SceneObject& man = group.Child(i);
      // Men were added in column order from 1, so child 0 goes back to column 1.
      int column = static_cast<int>(i) + 1;
      man.SetPosition(white ? WhiteStart(column, line) : BlackStart(column, line));
      if (Body* b = physics_.BodyOf(man)) physics_.SyncBodyToObject(*b);
    }
  };
  place(white_, true, whiteLine);
  place(black_, false, blackLine);
}

void Desk::PlaceMan(Side side, int index, Vec3 position, Vec3 direction, Vec3 up) {
  SceneObject& group = Men(side);
  if (index < 0 || index >= static_cast<int>(group.ChildCount())) return;
  SceneObject& man = group.Child(index);
  man.SetPosition(position);
  man.SetOrientation(direction, up);
  // Synced last, so that the body takes over position and orientation together.
  if (Body* b = physics_.BodyOf(man)) physics_.SyncBodyToObject(*b);
}

void Desk::TurnMenAsMade() {
  // As CreateMan turns a new man, whose up is the world's.
  const Vec3 made{kManTiltDirection[0], kManTiltDirection[1], kManTiltDirection[2]};
  for (SceneObject* group : {&white_, &black_})
    for (auto& man : group->Children()) {
      man->SetOrientation(made, {0, 1, 0});
      if (Body* b = physics_.BodyOf(*man)) physics_.SyncBodyToObject(*b);
    }
}

// The plate's height is its extent along z. The y of p is not looked at, so a man above or below
// the plate passes too; the edges themselves count as on the desk.
bool Desk::IsManOnDesk(Vec3 p) const {
  const auto& plate = std::get<PlateShape>(deskTop_.shape);
  Vec3 c = deskTop_.Position();
  return p.x >= c.x - plate.width / 2 && p.x <= c.x + plate.width / 2 &&
         p.z >= c.z - plate.height / 2 && p.z <= c.z + plate.height / 2;
}

bool Desk::IsCountedOnDesk(Vec3 p) const {
  const auto& plate = std::get<PlateShape>(deskTop_.shape);
  Vec3 c = deskTop_.Position();
  // The margin is halved along with the plate's size, so each edge moves out by half of
  // kCountMargin.
  float hx = (plate.width + kCountMargin) / 2, hz = (plate.height + kCountMargin) / 2;
  return p.x >= c.x - hx && p.x <= c.x + hx && p.z >= c.z - hz && p.z <= c.z + hz;
}

// Must stay in step with IsCountedOnDesk, which works out the same square. The result is a copy
// and does not follow later changes to the desk top.
Desk::Bounds Desk::CountedBounds() const {
  const auto& plate = std::get<PlateShape>(deskTop_.shape);
  Vec3 c = deskTop_.Position();
  return {c.x, c.z, (plate.width + kCountMargin) / 2, (plate.height + kCountMargin) / 2};
}

int Desk::CountOnDesk(const SceneObject& group) const {
  int n = 0;
  for (auto& m : group.Children()) n += IsCountedOnDesk(m->Position());
  return n;
}

int Desk::CountBlackOnDesk() const { return CountOnDesk(black_); }
int Desk::CountWhiteOnDesk() const { return CountOnDesk(white_); }

int Desk::CountMenMoving() {
  // Both groups are looked at on every call, even when black has already moved; otherwise
  // lastWhite_ would fall behind and the next count would span a longer time.
  int n = MovedCount(black_, lastBlack_);
  return n + MovedCount(white_, lastWhite_);
}

bool Desk::IsManMovingNow(const SceneObject& man) const {
  const Body* b = physics_.BodyOf(man);
  // Either speed is enough, so a man spinning on the spot counts as moving. One without a body, or
  // whose body is asleep, counts as still.
  return b && physics_.IsAwake(*b) &&
         (Length(physics_.LinearVelocity(*b)) > kRestSpeed ||
          Length(physics_.AngularVelocity(*b)) > kRestSpeed);
}

int Desk::CountMenMovingNow() const {
  int n = 0;
  for (const SceneObject* group : {&white_, &black_})
    for (const auto& m : group->Children()) n += IsManMovingNow(*m);
  return n;
}

SceneObject* Desk::ManOf(SceneObject* picked) {
  if (!picked) return nullptr;
  // A rim stands for its parent, which must then pass the disc's tag test itself; a rim without a
  // parent gives null.
  if (picked->tag == kTagRim) picked = picked->Parent();
  if (!picked || picked->tag != kTagManBody) return nullptr;
  return picked;
}

}  // namespace kv
