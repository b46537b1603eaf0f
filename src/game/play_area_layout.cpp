// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/play_area_layout.h"

#include "game/game_constants.h"
#include "physics/world.h"
#include "scene/scene.h"

namespace kv {

namespace {

constexpr int kGroundOrder = 1;

SceneObject& AddBox(SceneObject& parent, const char* name, Vec3 centre, Vec3 size,
                    bool shown = false) {
  SceneObject& o = parent.AddChild(name, BoxShape{size, BoxShape::All});
  o.SetPosition(centre);
  o.visible = shown;
  return o;
}

// A plate lying flat, facing up, its texture's t running towards -z.
SceneObject& AddGroundPlate(SceneObject& parent, const char* name, float y, float size,
                            const char* material) {
  SceneObject& o = parent.AddChild(name, PlateShape{size, size});
  o.SetPosition({0, y, 0});
  o.SetOrientation({0, 1, 0}, {0, 0, -1});
  o.materialName = material;
  return o;
}

}  // namespace

void BuildPlayAreaLayout(Scene& scene) {
  SceneObject& root = scene.Root();

  Material desk;
  desk.diffuse = {0.62f, 0.6f, 0.56f, 1};  // plain top until the board picture is painted
  desk.textureMode = TextureMode::Decal;
  scene.materials.Add("desk", desk);
  Material grass;
  grass.diffuse = {0.22f, 0.42f, 0.16f, 1};
  scene.materials.Add("grass", grass);

  // Light, far above the desk.
  SceneObject& light = root.AddChild("Light");
  light.SetPosition({0, 150, 0});
  scene.light.object = &light;
  scene.light.diffuse = {1, 1, 1, 1};

  // Camera markers at the desk's centre.
  root.AddChild("DeskCentre");
  root.AddChild("FastTarget");
  scene.camera.position = {game::kCameraStart[0], game::kCameraStart[1], game::kCameraStart[2]};
  scene.camera.target = &scene.Get("DeskCentre");
  scene.camera.focalLength = 50;
  scene.camera.depthOfView = 1000;

  // The desk: drawn by its four sides; its top is the shadow plane.
  SceneObject& block = AddBox(root, "DeskBlock", {0, -1, 0}, {22, 1, 22}, true);
  std::get<BoxShape>(block.shape).faces =
      BoxShape::Front | BoxShape::Back | BoxShape::Left | BoxShape::Right;
  block.material.diffuse = {0.15f, 0.15f, 0.15f, 1};
  SceneObject& deskTop = AddGroundPlate(root, "DeskTop", -0.5f, 2 * game::kDeskHalf, "desk");
  AddGroundPlate(root, "DeskTopPlain", -0.5f, 2 * game::kDeskHalf, "desk").visible = false;

  // The men's groups; their shadows fall on the two shadow planes.
  SceneObject& shadowed = root.AddChild("ShadowCasters");
  shadowed.AddChild("WhiteMen");
  shadowed.AddChild("BlackMen");
  scene.shadows.casters = &shadowed;

  // Ground and walls, and where the start button's box and knob stand (the
  // show draws those): bodies only.
  AddBox(root, "Floor", {0, -2, 0}, {50, 1, 50});
  SceneObject& walls = root.AddChild("Walls");
  AddBox(walls, "WallWest", {-25.5f, 20, 0}, {1, 44, 50});
  AddBox(walls, "WallNorth", {0, 20, -25.5f}, {50, 44, 1});
  AddBox(walls, "WallEast", {25.5f, 20, 0}, {1, 44, 50});
  AddBox(walls, "WallSouth", {0, 20, 25.5f}, {50, 44, 1});
  AddBox(root, "StartButtonBoxBody", {-16, -1.7f, 0}, {4, 2, 6});
  AddBox(root, "StartButtonKnobBody", {-17, 0, 0}, {1, 1, 4});

  // Grass and the island's mound.
  SceneObject& shadowedGrass = AddGroundPlate(root, "Grass", -1.5f, 50, "grass");
  shadowedGrass.drawOrder = kGroundOrder;
  scene.shadows.plates[0] = &deskTop;
  scene.shadows.plates[1] = &shadowedGrass;
  SceneObject& plainGrass = AddGroundPlate(root, "GrassPlain", -1.5f, 50, "grass");
  plainGrass.visible = false;
  plainGrass.drawOrder = kGroundOrder;
  SphereShape mound;
  mound.radius = 0.5f;
  mound.slices = 64;
  mound.stacks = 8;
  mound.bottomLatitude = 0;
  mound.topLatitude = 64;
  mound.topCap = true;
  SceneObject& hill = root.AddChild("Mound", mound);
  hill.SetPosition({0, -20, 0});
  hill.SetScale({140, 41, 180});
  hill.materialName = "grass";
  hill.tag = game::kTagMound;
  hill.drawOrder = kGroundOrder + 1;  // under the grass: only its slopes show

  // Bodies nobody draws or touches, present in the world from the start.
  SceneObject& hidden = root.AddChild("HiddenBodies");
  hidden.visible = false;
  CylinderShape chamfer;
  chamfer.topRadius = chamfer.bottomRadius = 1;
  hidden.AddChild("HiddenCylinder", chamfer).SetPosition({0, 4, -10});
  hidden.AddChild("HiddenBall", SphereShape{}).SetPosition({0, 5, -10});
  hidden.AddChild("HiddenChain4", SphereShape{}).SetPosition({1.5f, 5, 1.5f});
  hidden.AddChild("HiddenChain3", SphereShape{}).SetPosition({1.5f, 4, 1.5f});
  hidden.AddChild("HiddenChain2", SphereShape{}).SetPosition({1.5f, 3, 1.5f});
  hidden.AddChild("HiddenChain1", SphereShape{}).SetPosition({1.5f, 2, 1.5f});
}

PlayAreaParts::PlayAreaParts(Scene& scene)
    : deskTop(scene.Get("DeskTop")),
      deskPlain(scene.Get("DeskTopPlain")),
      grass(scene.Get("Grass")),
      ground(scene.Get("GrassPlain")),
      mound(scene.Get("Mound")),
      whiteMen(scene.Get("WhiteMen")),
      blackMen(scene.Get("BlackMen")),
      deskCentre(scene.Get("DeskCentre")),
      fastTarget(scene.Get("FastTarget")) {}

void CreateWorldBodies(Scene& scene, PhysicsWorld& physics) {
  for (const char* name : {"DeskBlock", "Floor", "WallWest", "WallNorth", "WallEast", "WallSouth",
                           "StartButtonBoxBody", "StartButtonKnobBody"}) {
    SceneObject& o = scene.Get(name);
    physics.AddBox(o, std::get<BoxShape>(o.shape).size);
  }
  physics.AddChamferCylinder(scene.Get("HiddenCylinder"), 1, 1, 0);
  physics.AddSphere(scene.Get("HiddenBall"), 0.5f, 0);
  Body& s4 = physics.AddSphere(scene.Get("HiddenChain4"), 0.5f, 0);
  Body& s3 = physics.AddSphere(scene.Get("HiddenChain3"), 0.5f, 1);
  Body& s2 = physics.AddSphere(scene.Get("HiddenChain2"), 0.5f, 1);
  Body& s1 = physics.AddSphere(scene.Get("HiddenChain1"), 0.5f, 1);
  physics.AddBallJoint(s4, s3, {1.5f, 4.5f, 1.5f});
  physics.AddBallJoint(s3, s2, {1.5f, 3.5f, 1.5f});
  physics.AddBallJoint(s2, s1, {1.5f, 2.5f, 1.5f});
}

}  // namespace kv
