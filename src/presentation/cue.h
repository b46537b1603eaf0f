// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The cue: a stick shown behind the man about to be struck. Its draw
// animation is the strength of the human's hit and the announcement of the
// computer's. It is only drawn; it never touches the physics world.
#include <functional>

#include "util/vec.h"

namespace kv {

class Camera;
class SceneObject;

class TCue1 {
 public:
  // Makes the hidden holder under root and the model inside it. error is
  // called for an inconsistent state (a message box with a beep).
  TCue1(SceneObject& root, std::function<void(const char*)> error = {});
  ~TCue1();
  TCue1(const TCue1&) = delete;
  TCue1& operator=(const TCue1&) = delete;

  // Starts a draw at p; the direction is kept.
  void StartHit(Vec3 p);
  // Fraction of the draw phase already passed, 0 to 1.
  float HitPower();
  // One animation step; false exactly once, in the frame a draw ends.
  bool Advance(double dt);
  // At the camera's target, pointing away from the camera.
  void PlaceByCamera(const Camera& camera);
  // At a point, pointing horizontally from another point through it.
  void PlaceByDirection(Vec3 at, Vec3 from);
  // Show(false) also stops the animation and puts the model at rest.
  void Show(bool visible);
  bool IsShown() const;

  SceneObject& Holder() const { return holder_; }
  SceneObject& Model() const { return model_; }
  // The model's signed distance along its forward axis from the holder.
  float ModelOffset() const { return offset_; }

  bool Moving = false;
  float DrawLeft = 0, WaitLeft = 0;
  float WaitTime = 1.0f, DrawTime = 0.5f, DrawLength = 1.0f;

 private:
  void PlaceModel(float offset);
  void MoveModel(float d);
  void Aim(Vec3 at, Vec3 horizontal);

  SceneObject& root_;
  SceneObject& holder_;
  SceneObject& model_;
  float offset_ = 0;
  std::function<void(const char*)> error_;
};

}  // namespace kv
