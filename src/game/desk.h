// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The desk and its sixteen men: building a man, setting both sides up on
// their lines, and the questions the rules ask about where the men are.
#include <vector>

#include "game/side.h"
#include "util/vec.h"

namespace kv {

class Scene;
class SceneObject;
class PhysicsWorld;

class Desk {
 public:
  // Uses the play area's WhiteMen, BlackMen and DeskTop.
  Desk(Scene& scene, PhysicsWorld& physics);

  void CreateMan(Vec3 position, SceneObject& group);
  // Sets all men up on the given lines, creating them on the first call.
  // Men keep their orientation and velocities.
  void SetUpMen(int whiteLine, int blackLine);
  // Turns every man back as he was made, whatever turned him since (a host's
  // poses): with SetUpMen, the men stand as on a new desk.
  void TurnMenAsMade();
  // A man stands where another machine has him, his body with him; an index
  // no side has is ignored.
  void PlaceMan(Side side, int index, Vec3 position, Vec3 direction, Vec3 up);

  bool IsManOnDesk(Vec3 p) const;
  // Within the wider bound the counts use (a man just past the edge still counts).
  bool IsCountedOnDesk(Vec3 p) const;
  // A man a person may pick and strike: every man that still counts for his
  // side, or a side whose last man hangs just past the edge could never move.
  bool IsManInPlay(Vec3 p) const { return IsCountedOnDesk(p); }
  // The counted square on its own, for work away from the desk (another thread).
  struct Bounds {
    float cx = 0, cz = 0, hx = 0, hz = 0;
    bool Contains(Vec3 p) const {
      return p.x >= cx - hx && p.x <= cx + hx && p.z >= cz - hz && p.z <= cz + hz;
    }
  };
  Bounds CountedBounds() const;
  int CountBlackOnDesk() const;
  int CountWhiteOnDesk() const;
  // Men that moved more than 0.05 since the previous call, by any caller.
  int CountMenMoving();
  // Men moving at this moment, judged by their bodies' own speeds: no
  // earlier call is compared with, so a press long after the last look is
  // judged as fairly as one right after it.
  bool IsManMovingNow(const SceneObject& man) const;
  int CountMenMovingNow() const;

  SceneObject& White() const { return white_; }
  SceneObject& Black() const { return black_; }
  SceneObject& Men(Side s) const { return s == Side::Black ? black_ : white_; }
  bool HasMen() const;
  // The man's body part for a picked body or rim; nullptr for anything else.
  static SceneObject* ManOf(SceneObject* picked);

  // Where the i-th (1-based) man of a side stands on a line.
  static Vec3 WhiteStart(int column, int line);
  static Vec3 BlackStart(int column, int line);

 private:
  int CountOnDesk(const SceneObject& group) const;

  Scene& scene_;
  PhysicsWorld& physics_;
  SceneObject& white_;
  SceneObject& black_;
  SceneObject& deskTop_;
  std::vector<Vec3> lastBlack_, lastWhite_;
};

}  // namespace kv
