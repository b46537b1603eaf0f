// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/scenery.h"

#include <algorithm>
#include <utility>

#include "game/game_constants.h"
#include "presentation/fire.h"
#include "presentation/procedural_textures.h"
#include "presentation/scenery_layout.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "util/random.h"

namespace kv {

// Fills the scene's scenery objects at start-up and then changes them, by switch or by frame. The
// start-up methods put tree meshes, painted pictures, fires, stars and the sea into scene_ or the
// parts in places_; the toggles flip flags there, and Advance and FadeTree do the per-frame work.
// The scene, the parts and the random generator are held by reference, so they must outlive this
// object. The painted pictures and tree materials are found by name, so those names must match the
// layout's.
Scenery::Scenery(Scene& scene, const SceneParts& places, Random& random)
    : scene_(scene), places_(places), random_(random) {}

Scenery::~Scenery() = default;

void Scenery::RebuildTree() {
  TreeMeshes m = BuildTree(treeParams);
  SceneObject& tree = places_.tree;
  Mesh* parts[] = {&m.branches, &m.leaves, &m.leavesBack};
  // Fit has to come before the loop, which moves the meshes out of m. The order of parts matches
  // the tree's children in the layout: branches, leaves, leaf backs.
  treeFade_.Fit({&m.branches, &m.leaves});
  for (size_t i = 0; i < 3; ++i) {
    tree.Child(i).shape = MeshShape{std::make_shared<const Mesh>(std::move(*parts[i]))};
    tree.Child(i).ShapeChanged();
  }
}

void Scenery::FadeTree(Vec3 eye, Vec3 target, bool wanted, double dt) {
  const SceneObject& tree = places_.tree;
  bool hidden = wanted && tree.visible && treeFade_.Hides(tree.WorldMatrix(), eye, target);
  // Step runs even when the tree is not hiding anything, so an earlier fade can return to whole;
  // when it reports no change the materials are left alone.
  if (!treeFade_.Step(hidden, dt)) return;
  // The materials only the tree wears.
  static constexpr const char* kTreeMaterials[] = {"tree bark", "leaf front", "leaf back"};
  // The copies are taken once, before the first fade alters anything. Each later fade starts from
  // them, so opacity never multiplies onto an already faded material, but other edits to these
  // three materials after that are overwritten.
  if (wholeTree_.empty())
    for (const char* name : kTreeMaterials) wholeTree_.push_back(*scene_.materials.Find(name));
  for (size_t i = 0; i < wholeTree_.size(); ++i)
    *scene_.materials.Find(kTreeMaterials[i]) = FadedMaterial(wholeTree_[i], treeFade_.opacity());
}

void Scenery::MakeFires() {
  // Each fire has its own numbers, taken from the run's seed so a seeded run
  // burns the same way, without touching the game's sequence.
  uint64_t seed = random_.SeedValue();
  auto make = [&](SceneObject& reference, std::initializer_list<const SceneObject*> emitters) {
    // The count of fires already made gives multipliers 1, 2 and 3, so the three fires get
    // different numbers from one seed; the product may wrap, being unsigned.
    uint64_t own = seed ^ (0x9E3779B97F4A7C15ull * (scene_.fires.size() + 1));
    FireCloud c = MakeFireCloud(reference, FireSettings{}, own);
    c.emitters.assign(emitters);
    c.disabled = !places_.torch.visible;
    scene_.fires.push_back(std::move(c));
  };
  // Clearing first lets a repeated call replace the fires and restart their numbering at 1.
  scene_.fires.clear();
  // The torch's fire, and the near post's beside the tree.
  make(places_.torchFlame, {&places_.torchHead, &places_.treeTorchHead});
  make(places_.treeTorchFire1, {&places_.treeTorchFire1});
  make(places_.treeTorchFire2, {&places_.treeTorchFire2});
}

void Scenery::MakeProceduralTextures() {
  auto store = [this](const char* material, const char* picture, Picture p, TextureMode mode,
                      float emission) {
    scene_.pictures.Set(picture, std::move(p));
    Material* m = scene_.materials.Find(material);
    // A material the layout already made is changed in place: its texture, mode and colours are
    // replaced and its other settings stay.
    if (!m) m = &scene_.materials.Add(material);
    m->texture = picture;
    m->textureMode = mode;
    m->diffuse = {0.8f, 0.8f, 0.8f, 1};
    m->emission = {emission, emission, emission, 1};
  };
  store("desk", "desk.procedural", MakeDeskPicture(random_), TextureMode::Decal, 0);
  store("box side", "boxside.procedural", MakeBoxSidePicture(random_), TextureMode::Modulate, 0.2f);
  store("tree label", "labeltree.procedural", MakeLabelPicture(kTreeLabelText, kBoxSize, random_),
        TextureMode::Modulate, 0.1f);
  store("start label", "labelstart.procedural",
        MakeLabelPicture(kStartLabelText, kBoxSize, random_), TextureMode::Modulate, 0.1f);
  store("grass", "grass.procedural", MakeGrassPicture(random_), TextureMode::Modulate, 0.15f);
}

void Scenery::SetStars(std::vector<Star> catalogue) {
  stars = std::move(catalogue);
  scene_.sky.stars.clear();
  for (const Star& st : stars)
    scene_.sky.stars.push_back({StarDirection(st), st.r, st.g, st.b, StarPointSize(st.magnitude)});
  // Stable, so stars of equal size keep the catalogue's order.
  std::stable_sort(scene_.sky.stars.begin(), scene_.sky.stars.end(),
                   [](const StarPoint& a, const StarPoint& b) { return a.size < b.size; });
}

void Scenery::MakeOcean(std::function<double()> sceneTime) {
  ocean = std::make_unique<Ocean>(places_.water, std::move(sceneTime), scene_.materials, "water");
  SceneObject& sea = ocean->RenderObject();
  sea.SetPosition({0, game::kOceanHeight, 0});
  sea.SetOrientation({0, 0, -1}, {0, 1, 0});
}

void Scenery::ToggleTree() {
  places_.tree.visible = !places_.tree.visible;
  // treeButtonBox is the whole TreeButton group, not just its box. It copies the tree's flag
  // instead of flipping its own, so the two cannot drift apart.
  places_.treeButtonBox.visible = places_.tree.visible;
}

void Scenery::ToggleOcean() {
  if (ocean) ocean->SetEnabled(!ocean->Enabled());
}

void Scenery::ToggleShadows() {
  for (auto [shadowed, plain] : {std::pair{&places_.grass, &places_.ground},
                                 std::pair{&places_.deskTop, &places_.deskPlain}}) {
    shadowed->visible = !shadowed->visible;
    // Derived from the shadowed twin after its flip, so exactly one of each pair is visible.
    plain->visible = !shadowed->visible;
  }
}

void Scenery::ToggleTorches() {
  SceneObject& torch = places_.torch;
  torch.visible = !torch.visible;
  places_.treeTorches.visible = torch.visible;
  for (FireCloud& fire : scene_.fires) fire.disabled = !torch.visible;
}

void Scenery::ToggleStars() { places_.skyDome.visible = !places_.skyDome.visible; }

void Scenery::StartTreeMorph() { treeMorph.StartTreeMorph(treeParams, random_); }

void Scenery::Advance(double dt) {
  // The meshes are rebuilt only on frames where the morph reports a change to treeParams.
  if (treeMorph.AdvanceTreeMorph(treeParams, dt)) RebuildTree();
  for (FireCloud& fire : scene_.fires) AdvanceFire(fire, dt);
  if (ocean) ocean->Update();
}

// Index 0 is the torch, 1 and 2 the posts by the tree, in MakeFires' order; a bad index throws.
FireCloud& Scenery::Fire(size_t i) { return scene_.fires.at(i); }

}  // namespace kv
