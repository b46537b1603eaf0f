// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The cue: a stick shown behind the man about to be struck, drawn back as far
// as the draw has come: the strength of the person's hit, the announcement
// of the computer's. It is only drawn; it never touches the physics world,
// and the draw's clock is the match's.
#include "util/vec.h"

namespace kv {

class Camera;
class SceneObject;

class Cue {
 public:
  // Makes the hidden holder under root and the model inside it.
  explicit Cue(SceneObject& root);
  ~Cue();
  Cue(const Cue&) = delete;
  Cue& operator=(const Cue&) = delete;

  // Shows the cue at p, ready to draw; the direction is kept.
  void BeginDraw(Vec3 p);
  // Drawn back by this fraction of the full draw.
  void ShowDraw(float fraction);
  // The draw is over: back where the cue waits.
  void EndDraw();
  // At the camera's target, pointing away from the camera.
  void PlaceByCamera(const Camera& camera);
  // At a point, pointing horizontally from another point through it.
  void PlaceByDirection(Vec3 at, Vec3 from);
  // Show(false) also puts the model at rest.
  void Show(bool visible);
  bool IsShown() const;

  SceneObject& Holder() const { return holder_; }
  SceneObject& Model() const { return model_; }
  // The model's signed distance along its forward axis from the holder.
  float ModelOffset() const { return offset_; }

 private:
  void PlaceModel(float offset);
  void MoveModel(float d);
  void Aim(Vec3 at, Vec3 horizontal);

  SceneObject& root_;
  SceneObject& holder_;
  SceneObject& model_;
  float offset_ = 0;
};

}  // namespace kv
