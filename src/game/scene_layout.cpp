// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/scene_layout.h"

#include <tuple>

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

void BuildSceneLayout(Scene& scene) {
  SceneObject& root = scene.Root();

  Material desk;
  desk.diffuse = {0.62f, 0.6f, 0.56f, 1};  // plain top until the board picture is painted
  desk.textureMode = TextureMode::Decal;
  scene.materials.Add("desk", desk);
  Material grass;
  grass.diffuse = {0.22f, 0.42f, 0.16f, 1};
  scene.materials.Add("grass1", grass);

  // Light, far above the desk.
  SceneObject& light = root.AddChild("GLLightSource1");
  light.SetPosition({0, 150, 0});
  scene.light.object = &light;
  scene.light.diffuse = {1, 1, 1, 1};

  // Camera markers at the desk's centre.
  root.AddChild("DCTargetSlow");
  root.AddChild("DCTargetFast");
  scene.camera.position = {game::kCameraStart[0], game::kCameraStart[1], game::kCameraStart[2]};
  scene.camera.target = &scene.Get("DCTargetSlow");
  scene.camera.focalLength = 50;
  scene.camera.depthOfView = 1000;

  // The desk: drawn by its four sides; its top is the shadow plane.
  SceneObject& cube = AddBox(root, "CubeDesk", {0, -1, 0}, {22, 1, 22}, true);
  std::get<BoxShape>(cube.shape).faces =
      BoxShape::Front | BoxShape::Back | BoxShape::Left | BoxShape::Right;
  cube.material.diffuse = {0.15f, 0.15f, 0.15f, 1};
  SceneObject& deskTop = AddGroundPlate(root, "GLShadowPlane2", -0.5f, 2 * game::kDeskHalf, "desk");
  AddGroundPlate(root, "GLPlane2", -0.5f, 2 * game::kDeskHalf, "desk").visible = false;

  // The men's groups; their shadows fall on the two shadow planes.
  SceneObject& shadowed = root.AddChild("DCShadowed");
  shadowed.AddChild("DCWhite");
  shadowed.AddChild("DCBlack");
  scene.shadows.casters = &shadowed;

  // Ground and walls: bodies only.
  AddBox(root, "Floor", {0, -2, 0}, {50, 1, 50});
  SceneObject& walls = root.AddChild("DCBorta");
  AddBox(walls, "GLCube1", {-25.5f, 20, 0}, {1, 44, 50});
  AddBox(walls, "GLCube2", {0, 20, -25.5f}, {50, 44, 1});
  AddBox(walls, "GLCube3", {25.5f, 20, 0}, {1, 44, 50});
  AddBox(walls, "GLCube4", {0, 20, 25.5f}, {50, 44, 1});
  AddBox(root, "CubeStartButBox", {-16, -1.7f, 0}, {4, 2, 6});
  AddBox(root, "CubeStartButton", {-17, 0, 0}, {1, 1, 4});

  // Grass and the island's mound.
  SceneObject& shadowedGrass = AddGroundPlate(root, "GLShadowPlane1", -1.5f, 50, "grass1");
  shadowedGrass.drawOrder = kGroundOrder;
  scene.shadows.plates[0] = &deskTop;
  scene.shadows.plates[1] = &shadowedGrass;
  SceneObject& plainGrass = AddGroundPlate(root, "GLPlane1", -1.5f, 50, "grass1");
  plainGrass.visible = false;
  plainGrass.drawOrder = kGroundOrder;
  SphereShape mound;
  mound.radius = 0.5f;
  mound.slices = 64;
  mound.stacks = 8;
  mound.bottomLatitude = 0;
  mound.topLatitude = 64;
  mound.topCap = true;
  SceneObject& hill = root.AddChild("GLSphere2", mound);
  hill.SetPosition({0, -20, 0});
  hill.SetScale({140, 41, 180});
  hill.materialName = "grass1";
  hill.tag = game::kTagMound;
  hill.drawOrder = kGroundOrder + 1;  // under the grass: only its slopes show

  // The developer's aiming lines over the desk; hidden until asked for.
  SceneObject& lines = root.AddChild("DCLines");
  lines.visible = false;
  SceneObject& l1 = lines.AddChild("GLLines1", LinesShape{{}, 2});
  l1.material.diffuse = {1, 1, 0, 1};
  l1.material.lit = false;
  SceneObject& l2 = l1.AddChild("GLLines2", LinesShape{{}, 2});
  l2.material.diffuse = {0, 1, 1, 1};
  l2.material.lit = false;

  // The two push buttons on their labelled boxes: the tree button beyond the
  // desk's +x side, the start button on its -x side.
  Material boxSide;
  boxSide.diffuse = {0.45f, 0.3f, 0.18f, 1};
  scene.materials.Add("BoxSide1", boxSide);
  Material label;
  label.diffuse = {0.85f, 0.8f, 0.65f, 1};
  scene.materials.Add("BoxLabelTree", label);
  scene.materials.Add("BoxLabelStart", label);
  struct ButtonSpec {
    const char *group, *cylinder, *box, *plate, *labelMaterial;
    Vec3 at, direction;
    Color colour;
    int tag;
  };
  const ButtonSpec buttons[] = {
      {"DCTreeButton",
       "GLCylinder1",
       "GLCube5",
       "GLPlane3",
       "BoxLabelTree",
       {27, -1.7f, 0},
       {-1, 0, 0},
       {0.19608f, 0.8f, 0.19608f, 1},
       game::kTagTreeButton},
      {"DCStartButton",
       "CylStartButton",
       "GLCube6",
       "GLPlane4",
       "BoxLabelStart",
       {-17, -1.7f, 0},
       {1, 0, 0},
       {1, 0, 0, 1},
       game::kTagStartButton},
  };
  for (const ButtonSpec& b : buttons) {
    SceneObject& g = root.AddChild(b.group);
    g.SetPosition(b.at);
    g.SetOrientation(b.direction, {0, 1, 0});
    CylinderShape knob;
    knob.slices = 24;
    knob.stacks = 1;
    SceneObject& cyl = g.AddChild(b.cylinder, knob);
    cyl.SetPosition({0, 1.5f, 0});
    cyl.SetScale({4, 1, 1});
    cyl.material.diffuse = b.colour;
    cyl.tag = b.tag;
    SceneObject& box =
        g.AddChild(b.box, BoxShape{{1, 1, 1},
                                   BoxShape::Bottom | BoxShape::Front | BoxShape::Back |
                                       BoxShape::Left | BoxShape::Right});
    box.SetPosition({0, 0, 1});
    box.SetScale({6, 2, 4});
    box.materialName = "BoxSide1";
    SceneObject& top = box.AddChild(b.plate, PlateShape{1, 1});
    top.SetPosition({0, 0.5f, 0});
    top.SetOrientation({0, 1, 0}, {0, 0, -1});
    top.materialName = b.labelMaterial;
  }

  // Scenery group; the tree, torches and the rest hang here. The sky dome
  // holds the stars; it is shown once the catalogue is read.
  SceneObject& scenery = root.AddChild("DCAnturaj");
  // The maple beyond the desk's far corner: bark and two-sided leaves.
  SceneObject& tree = scenery.AddChild("GLTree1");
  tree.SetPosition({27, -5, -27});
  tree.SetScale({20, 20, 20});
  tree.tag = game::kTagTree;
  for (const char* part : {"GLTree1Branches", "GLTree1Leaves", "GLTree1LeavesBack"})
    tree.AddChild(part, MeshShape{}).tag = game::kTagTree;
  tree.Child(0).materialName = "Branch";
  tree.Child(1).materialName = "LeafFront";
  tree.Child(2).materialName = "LeafBack";
  Material bark;
  bark.diffuse = {0.8f, 0.8f, 0.8f, 1};
  bark.texture = "zbark_016.jpg";
  scene.materials.Add("Branch", bark);
  Material lit = bark;
  lit.emission = {0.8f, 0.8f, 0.8f, 1};
  scene.materials.Add("BranchLight", lit);
  Material leaf;
  leaf.diffuse = {0.8f, 0.8f, 0.8f, 1};
  leaf.texture = "maple_multi.tga";
  leaf.alphaTest = 0.5f;
  scene.materials.Add("LeafFront", leaf);
  scene.materials.Add("LeafBack", leaf);

  // The tall torch in the near left corner: a pole lit from within, its
  // burning head on top and a dark patch of scorched ground at its foot.
  SceneObject& torch = root.AddChild("DCFakel");
  torch.SetPosition({-20, -1.89f, 27});
  CylinderShape pole;
  pole.bottomRadius = 0.2f;
  pole.topRadius = 0.3f;
  pole.slices = 12;
  pole.stacks = 1;
  pole.parts = CylinderShape::Sides;
  SceneObject& torchPole = torch.AddChild("CylFakel", pole);
  torchPole.SetPosition({0, 15, 0});
  torchPole.SetScale({1, 30, 1});
  torchPole.materialName = "BranchLight";
  SceneObject& flame = torchPole.AddChild("DCFlame");
  flame.SetPosition({0, 0.5f, 0});
  flame.SetScale({1, 0.0625f, 1});
  SceneObject& fire1 = flame.AddChild("DCFire1");
  CylinderShape head;
  head.bottomRadius = head.topRadius = 0.4f;
  head.stacks = 1;
  SceneObject& cylFlame = fire1.AddChild("CylFlame", head);
  cylFlame.SetPosition({0, -0.6f, 0});
  cylFlame.SetScale({1, 1.3f, 1});
  cylFlame.materialName = "Branch";
  DiskShape patch;
  patch.outerRadius = 0.4f;
  patch.slices = 24;
  SceneObject& disk = flame.AddChild("GLDisk1", patch);
  disk.SetPosition({0, -15.8f, 0});
  disk.SetOrientation({0, 1, 0}, {0, 0, -1});
  disk.SetScale({5, 5, 5});
  disk.material.diffuse = {0.1f, 0.1f, 0.1f, 1};

  // The pair of torches flanking the tree, across the diagonal.
  SceneObject& pair = root.AddChild("DCFlame23");
  pair.SetPosition({27, -1, -27});
  pair.SetOrientation({0.70711f, 0, 0.70711f}, {0, 1, 0});
  pair.SetScale({1, 2, 1});
  for (auto [cylName, fireName, z] :
       {std::tuple{"CylF1", "DCF1", -12.0f}, std::tuple{"CylF2", "DCF2", 12.0f}}) {
    SceneObject& post = pair.AddChild(cylName, head);
    post.SetPosition({0, 0, z});
    post.SetScale({1, 2.5f, 1});
    post.materialName = "Branch";
    post.AddChild(fireName).SetPosition({0, 0.5f, 0});
  }
  // What the camera looks at when the tree is clicked: high in its crown.
  pair.AddChild("DCTreePoint").SetPosition({0, 8, 0});

  // The ocean's container; the ocean itself is made at start-up.
  root.AddChild("DCWater");

  SceneObject& dome = scenery.AddChild("GLSkyDome");
  dome.visible = false;
  scene.sky.dome = &dome;

  // The moon: a picture on a plate far over the sea, black keyed out.
  SceneObject& moonHolder = root.AddChild("DCMoon");
  moonHolder.SetPosition({0, 0, 800});
  moonHolder.SetOrientation({0, 0, -1}, {0, 1, 0});
  SceneObject& moon = moonHolder.AddChild("PLMoon", PlateShape{1, 1});
  moon.SetPosition({0, 150, 0});
  moon.SetScale({100, 100, 1});
  moon.tag = game::kTagMoon;
  moon.material.texture = "moon.bmp";
  moon.material.textureMode = TextureMode::Replace;
  moon.material.lit = false;
  moon.material.blend = true;
  moon.material.diffuse = {1, 1, 1, 1};

  // The banner on its stand in a corner, leaning back.
  SceneObject& banner = root.AddChild("DCBanner");
  banner.SetScale({3, 3, 3});
  SceneObject& plane = banner.AddChild("PlaneBanner", PlateShape{4.5f, 3});
  plane.SetOrientation({0.86603f, 0.5f, 0}, {-0.5f, 0.86603f, 0});
  plane.material.diffuse = {1, 1, 1, 1};
  plane.material.textureMode = TextureMode::Modulate;
  SceneObject& back = plane.AddChild("PlaneBannerBack", PlateShape{4.5f, 3});
  back.SetOrientation({0, 0, -1}, {0, 1, 0});
  back.material.diffuse = {0.25f, 0.2f, 0.15f, 1};
  SceneObject& apron = plane.AddChild(
      "GLPolygon1",
      PolygonShape{
          {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.2f, 0, 1}, {0.2f, 0, 1}, {-0.2f, 0, 1}, {-0.5f, 0, 0}}});
  apron.SetPosition({0, -1.5f, 0});
  apron.SetOrientation({0, 0.39073f, -0.9205f}, {0, 0.9205f, 0.39073f});
  apron.SetScale({4.5f, 1, 2});
  apron.material.diffuse = {0, 0, 0, 1};

  // Bodies nobody draws or touches, present in the world from the start.
  SceneObject& old = root.AddChild("DCOld");
  old.visible = false;
  CylinderShape chamfer;
  chamfer.topRadius = chamfer.bottomRadius = 1;
  old.AddChild("GLChamfer1", chamfer).SetPosition({0, 4, -10});
  old.AddChild("GLSphere1", SphereShape{}).SetPosition({0, 5, -10});
  old.AddChild("Snake4", SphereShape{}).SetPosition({1.5f, 5, 1.5f});
  old.AddChild("Snake3", SphereShape{}).SetPosition({1.5f, 4, 1.5f});
  old.AddChild("Snake2", SphereShape{}).SetPosition({1.5f, 3, 1.5f});
  old.AddChild("Snake1", SphereShape{}).SetPosition({1.5f, 2, 1.5f});
}

SceneParts::SceneParts(Scene& scene)
    : deskTop(scene.Get("GLShadowPlane2")),
      deskPlain(scene.Get("GLPlane2")),
      grass(scene.Get("GLShadowPlane1")),
      ground(scene.Get("GLPlane1")),
      mound(scene.Get("GLSphere2")),
      whiteMen(scene.Get("DCWhite")),
      blackMen(scene.Get("DCBlack")),
      deskCentre(scene.Get("DCTargetSlow")),
      fastTarget(scene.Get("DCTargetFast")),
      candidateLines(scene.Get("DCLines")),
      candidateLine(scene.Get("GLLines1")),
      treeButtonBox(scene.Get("DCTreeButton")),
      treeButton(scene.Get("GLCylinder1")),
      startButton(scene.Get("CylStartButton")),
      tree(scene.Get("GLTree1")),
      treePoint(scene.Get("DCTreePoint")),
      torch(scene.Get("DCFakel")),
      torchFlame(scene.Get("DCFlame")),
      torchHead(scene.Get("DCFire1")),
      treeTorches(scene.Get("DCFlame23")),
      treeTorchHead(scene.Get("CylF2")),
      treeTorchFire1(scene.Get("DCF1")),
      treeTorchFire2(scene.Get("DCF2")),
      water(scene.Get("DCWater")),
      skyDome(scene.Get("GLSkyDome")),
      moon(scene.Get("DCMoon")),
      moonPlate(scene.Get("PLMoon")),
      banner(scene.Get("DCBanner")),
      bannerPlate(scene.Get("PlaneBanner")) {}

void CreateWorldBodies(Scene& scene, PhysicsWorld& physics) {
  for (const char* name : {"CubeDesk", "Floor", "GLCube1", "GLCube2", "GLCube3", "GLCube4",
                           "CubeStartButBox", "CubeStartButton"}) {
    SceneObject& o = scene.Get(name);
    physics.AddBox(o, std::get<BoxShape>(o.shape).size);
  }
  physics.AddChamferCylinder(scene.Get("GLChamfer1"), 1, 1, 0);
  physics.AddSphere(scene.Get("GLSphere1"), 0.5f, 0);
  Body& s4 = physics.AddSphere(scene.Get("Snake4"), 0.5f, 0);
  Body& s3 = physics.AddSphere(scene.Get("Snake3"), 0.5f, 1);
  Body& s2 = physics.AddSphere(scene.Get("Snake2"), 0.5f, 1);
  Body& s1 = physics.AddSphere(scene.Get("Snake1"), 0.5f, 1);
  physics.AddBallJoint(s4, s3, {1.5f, 4.5f, 1.5f});
  physics.AddBallJoint(s3, s2, {1.5f, 3.5f, 1.5f});
  physics.AddBallJoint(s2, s1, {1.5f, 2.5f, 1.5f});
}

}  // namespace kv
