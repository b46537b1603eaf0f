// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/scenery_layout.h"

#include <tuple>

#include "game/game_constants.h"
#include "scene/scene.h"

namespace kv {

void BuildSceneryLayout(Scene& scene) {
  SceneObject& root = scene.Root();

  // The developer's aiming lines over the desk; hidden until asked for.
  SceneObject& lines = root.AddChild("CandidateLines");
  lines.visible = false;
  SceneObject& l1 = lines.AddChild("CandidateLine", LinesShape{{}, 2});
  l1.material.diffuse = {1, 1, 0, 1};
  l1.material.lit = false;
  SceneObject& l2 = l1.AddChild("CandidateEdgeLine", LinesShape{{}, 2});
  l2.material.diffuse = {0, 1, 1, 1};
  l2.material.lit = false;

  // The two push buttons on their labelled boxes: the tree button beyond the
  // desk's +x side, the start button on its -x side.
  Material boxSide;
  boxSide.diffuse = {0.45f, 0.3f, 0.18f, 1};
  scene.materials.Add("box side", boxSide);
  Material label;
  label.diffuse = {0.85f, 0.8f, 0.65f, 1};
  scene.materials.Add("tree label", label);
  scene.materials.Add("start label", label);
  struct ButtonSpec {
    const char *group, *knob, *box, *label, *labelMaterial;
    Vec3 at, direction;
    Color colour;
    int tag;
  };
  const ButtonSpec buttons[] = {
      {"TreeButton",
       "TreeButtonKnob",
       "TreeButtonBox",
       "TreeButtonLabel",
       "tree label",
       {27, -1.7f, 0},
       {-1, 0, 0},
       {0.19608f, 0.8f, 0.19608f, 1},
       game::kTagTreeButton},
      {"StartButton",
       "StartButtonKnob",
       "StartButtonBox",
       "StartButtonLabel",
       "start label",
       {-17, -1.7f, 0},
       {1, 0, 0},
       {1, 0, 0, 1},
       game::kTagStartButton},
  };
  for (const ButtonSpec& b : buttons) {
    SceneObject& g = root.AddChild(b.group);
    g.SetPosition(b.at);
    g.SetOrientation(b.direction, {0, 1, 0});
    CylinderShape knobShape;
    knobShape.slices = 24;
    knobShape.stacks = 1;
    SceneObject& knob = g.AddChild(b.knob, knobShape);
    knob.SetPosition({0, 1.5f, 0});
    knob.SetScale({4, 1, 1});
    knob.material.diffuse = b.colour;
    knob.tag = b.tag;
    SceneObject& box =
        g.AddChild(b.box, BoxShape{{1, 1, 1},
                                   BoxShape::Bottom | BoxShape::Front | BoxShape::Back |
                                       BoxShape::Left | BoxShape::Right});
    box.SetPosition({0, 0, 1});
    box.SetScale({6, 2, 4});
    box.materialName = "box side";
    SceneObject& top = box.AddChild(b.label, PlateShape{1, 1});
    top.SetPosition({0, 0.5f, 0});
    top.SetOrientation({0, 1, 0}, {0, 0, -1});
    top.materialName = b.labelMaterial;
  }

  // The scenery group holds the tree and the sky dome. The dome holds the
  // stars; it is shown once the catalogue is read.
  SceneObject& scenery = root.AddChild("Scenery");
  // The maple beyond the desk's far corner: bark and two-sided leaves.
  SceneObject& tree = scenery.AddChild("Tree");
  tree.SetPosition({27, -5, -27});
  tree.SetScale({20, 20, 20});
  tree.tag = game::kTagTree;
  for (const char* part : {"TreeBranches", "TreeLeaves", "TreeLeavesBack"})
    tree.AddChild(part, MeshShape{}).tag = game::kTagTree;
  tree.Child(0).materialName = "tree bark";  // its own: the tree fades alone
  tree.Child(1).materialName = "leaf front";
  tree.Child(2).materialName = "leaf back";
  Material bark;
  bark.diffuse = {0.8f, 0.8f, 0.8f, 1};
  bark.texture = "zbark_016.jpg";
  scene.materials.Add("bark", bark);
  scene.materials.Add("tree bark", bark);
  Material lit = bark;
  lit.emission = {0.8f, 0.8f, 0.8f, 1};
  scene.materials.Add("glowing bark", lit);
  Material leaf;
  leaf.diffuse = {0.8f, 0.8f, 0.8f, 1};
  leaf.texture = "maple_multi.tga";
  leaf.alphaTest = 0.5f;
  scene.materials.Add("leaf front", leaf);
  scene.materials.Add("leaf back", leaf);

  // The tall torch in the near left corner: a pole lit from within, its
  // burning head on top and a dark patch of scorched ground at its foot.
  SceneObject& torch = root.AddChild("Torch");
  torch.SetPosition({-20, -1.89f, 27});
  CylinderShape pole;
  pole.bottomRadius = 0.2f;
  pole.topRadius = 0.3f;
  pole.slices = 12;
  pole.stacks = 1;
  pole.parts = CylinderShape::Sides;
  SceneObject& torchPole = torch.AddChild("TorchPole", pole);
  torchPole.SetPosition({0, 15, 0});
  torchPole.SetScale({1, 30, 1});
  torchPole.materialName = "glowing bark";
  SceneObject& flame = torchPole.AddChild("TorchFlame");
  flame.SetPosition({0, 0.5f, 0});
  flame.SetScale({1, 0.0625f, 1});
  SceneObject& torchHead = flame.AddChild("TorchHead");
  CylinderShape headShape;
  headShape.bottomRadius = headShape.topRadius = 0.4f;
  headShape.stacks = 1;
  SceneObject& cup = torchHead.AddChild("TorchHeadCup", headShape);
  cup.SetPosition({0, -0.6f, 0});
  cup.SetScale({1, 1.3f, 1});
  cup.materialName = "bark";
  DiskShape patch;
  patch.outerRadius = 0.4f;
  patch.slices = 24;
  SceneObject& scorched = flame.AddChild("ScorchedPatch", patch);
  scorched.SetPosition({0, -15.8f, 0});
  scorched.SetOrientation({0, 1, 0}, {0, 0, -1});
  scorched.SetScale({5, 5, 5});
  scorched.material.diffuse = {0.1f, 0.1f, 0.1f, 1};

  // The pair of torches flanking the tree, across the diagonal.
  SceneObject& pair = root.AddChild("TreeTorches");
  pair.SetPosition({27, -1, -27});
  pair.SetOrientation({0.70711f, 0, 0.70711f}, {0, 1, 0});
  pair.SetScale({1, 2, 1});
  for (auto [postName, fireName, z] : {std::tuple{"TreeTorchPost1", "TreeTorchFire1", -12.0f},
                                       std::tuple{"TreeTorchPost2", "TreeTorchFire2", 12.0f}}) {
    SceneObject& post = pair.AddChild(postName, headShape);
    post.SetPosition({0, 0, z});
    post.SetScale({1, 2.5f, 1});
    post.materialName = "bark";
    post.AddChild(fireName).SetPosition({0, 0.5f, 0});
  }
  // What the camera looks at when the tree is clicked: high in its crown.
  pair.AddChild("TreeCrownPoint").SetPosition({0, 8, 0});

  // The ocean's container; the ocean itself is made at start-up.
  root.AddChild("Water");

  SceneObject& dome = scenery.AddChild("SkyDome");
  dome.visible = false;
  scene.sky.dome = &dome;

  // The moon: a picture on a plate far over the sea, black keyed out.
  SceneObject& moonHolder = root.AddChild("Moon");
  moonHolder.SetPosition({0, 0, 800});
  moonHolder.SetOrientation({0, 0, -1}, {0, 1, 0});
  SceneObject& moon = moonHolder.AddChild("MoonPlate", PlateShape{1, 1});
  moon.SetPosition({0, 150, 0});
  moon.SetScale({100, 100, 1});
  moon.tag = game::kTagMoon;
  moon.material.texture = "moon.bmp";
  moon.material.textureMode = TextureMode::Replace;
  moon.material.lit = false;
  moon.material.blend = true;
  moon.material.diffuse = {1, 1, 1, 1};

  // The banner on its stand in a corner, leaning back.
  SceneObject& banner = root.AddChild("Banner");
  banner.SetScale({3, 3, 3});
  SceneObject& plane = banner.AddChild("BannerPlate", PlateShape{4.5f, 3});
  plane.SetOrientation({0.86603f, 0.5f, 0}, {-0.5f, 0.86603f, 0});
  plane.material.diffuse = {1, 1, 1, 1};
  plane.material.textureMode = TextureMode::Modulate;
  SceneObject& back = plane.AddChild("BannerBack", PlateShape{4.5f, 3});
  back.SetOrientation({0, 0, -1}, {0, 1, 0});
  back.material.diffuse = {0.25f, 0.2f, 0.15f, 1};
  SceneObject& stand = plane.AddChild(
      "BannerStand",
      PolygonShape{
          {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.2f, 0, 1}, {0.2f, 0, 1}, {-0.2f, 0, 1}, {-0.5f, 0, 0}}});
  stand.SetPosition({0, -1.5f, 0});
  stand.SetOrientation({0, 0.39073f, -0.9205f}, {0, 0.9205f, 0.39073f});
  stand.SetScale({4.5f, 1, 2});
  stand.material.diffuse = {0, 0, 0, 1};
}

void BuildSceneLayout(Scene& scene) {
  BuildPlayAreaLayout(scene);
  BuildSceneryLayout(scene);
}

SceneryParts::SceneryParts(Scene& scene)
    : candidateLines(scene.Get("CandidateLines")),
      candidateLine(scene.Get("CandidateLine")),
      treeButtonBox(scene.Get("TreeButton")),
      treeButton(scene.Get("TreeButtonKnob")),
      startButton(scene.Get("StartButtonKnob")),
      tree(scene.Get("Tree")),
      treePoint(scene.Get("TreeCrownPoint")),
      torch(scene.Get("Torch")),
      torchFlame(scene.Get("TorchFlame")),
      torchHead(scene.Get("TorchHead")),
      treeTorches(scene.Get("TreeTorches")),
      treeTorchHead(scene.Get("TreeTorchPost2")),
      treeTorchFire1(scene.Get("TreeTorchFire1")),
      treeTorchFire2(scene.Get("TreeTorchFire2")),
      water(scene.Get("Water")),
      skyDome(scene.Get("SkyDome")),
      moon(scene.Get("Moon")),
      moonPlate(scene.Get("MoonPlate")),
      banner(scene.Get("Banner")),
      bannerPlate(scene.Get("BannerPlate")) {}

}  // namespace kv
