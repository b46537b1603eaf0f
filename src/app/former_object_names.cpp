// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/former_object_names.h"

#include <algorithm>

namespace kv {

namespace {

// Translates scene object names in both directions through one fixed table of pairs, former name
// first and current name second. Both lookups scan it from the top and hand back the name they
// were given when no row matches, so a caller needs no separate test for objects that were not
// renamed. No name stands twice in either column, and none stands in both, so the two directions
// undo each other and translating twice changes nothing; a new row must keep this.
constexpr ObjectRename kRenames[] = {
    // The play area (game/play_area_layout.cpp).
    {"GLLightSource1", "Light"},
    {"DCTargetSlow", "DeskCentre"},
    {"DCTargetFast", "FastTarget"},
    {"CubeDesk", "DeskBlock"},
    {"GLShadowPlane2", "DeskTop"},
    {"GLPlane2", "DeskTopPlain"},
    {"DCShadowed", "ShadowCasters"},
    {"DCWhite", "WhiteMen"},
    {"DCBlack", "BlackMen"},
    {"DCBorta", "Walls"},
    {"GLCube1", "WallWest"},
    {"GLCube2", "WallNorth"},
    {"GLCube3", "WallEast"},
    {"GLCube4", "WallSouth"},
    {"CubeStartButBox", "StartButtonBoxBody"},
    {"CubeStartButton", "StartButtonKnobBody"},
    {"GLShadowPlane1", "Grass"},
    {"GLPlane1", "GrassPlain"},
    {"GLSphere2", "Mound"},
    {"DCOld", "HiddenBodies"},
    {"GLChamfer1", "HiddenCylinder"},
    {"GLSphere1", "HiddenBall"},
    {"Snake1", "HiddenChain1"},
    {"Snake2", "HiddenChain2"},
    {"Snake3", "HiddenChain3"},
    {"Snake4", "HiddenChain4"},
    // The scenery (presentation/scenery_layout.cpp).
    {"DCLines", "CandidateLines"},
    {"GLLines1", "CandidateLine"},
    {"GLLines2", "CandidateEdgeLine"},
    {"DCTreeButton", "TreeButton"},
    {"GLCylinder1", "TreeButtonKnob"},
    {"GLCube5", "TreeButtonBox"},
    {"GLPlane3", "TreeButtonLabel"},
    {"DCStartButton", "StartButton"},
    {"CylStartButton", "StartButtonKnob"},
    {"GLCube6", "StartButtonBox"},
    {"GLPlane4", "StartButtonLabel"},
    {"DCAnturaj", "Scenery"},
    {"GLTree1", "Tree"},
    {"GLTree1Branches", "TreeBranches"},
    {"GLTree1Leaves", "TreeLeaves"},
    {"GLTree1LeavesBack", "TreeLeavesBack"},
    {"GLSkyDome", "SkyDome"},
    {"DCFakel", "Torch"},
    {"CylFakel", "TorchPole"},
    {"DCFlame", "TorchFlame"},
    {"DCFire1", "TorchHead"},
    {"CylFlame", "TorchHeadCup"},
    {"GLDisk1", "ScorchedPatch"},
    {"DCFlame23", "TreeTorches"},
    {"CylF1", "TreeTorchPost1"},
    {"CylF2", "TreeTorchPost2"},
    {"DCF1", "TreeTorchFire1"},
    {"DCF2", "TreeTorchFire2"},
    {"DCTreePoint", "TreeCrownPoint"},
    {"DCWater", "Water"},
    {"DCMoon", "Moon"},
    {"PLMoon", "MoonPlate"},
    {"DCBanner", "Banner"},
    {"PlaneBanner", "BannerPlate"},
    {"PlaneBannerBack", "BannerBack"},
    {"GLPolygon1", "BannerStand"},
};

}  // namespace

// The span covers the static table itself, so it stays valid for the whole run and takes in added
// rows by itself.
std::span<const ObjectRename> ObjectRenames() { return kRenames; }

std::string_view CurrentObjectName(std::string_view name) {
  // Whole names are compared, case included: "DCFlame" gives "TorchFlame" and never stops at
  // "DCFlame23".
  auto* it = std::find_if(std::begin(kRenames), std::end(kRenames),
                          [&](const ObjectRename& r) { return r.former == name; });
  // On a miss the result views the caller's own characters, so it lasts only as long as they do; a
  // hit views a literal.
  return it == std::end(kRenames) ? name : it->current;
}

std::string_view FormerObjectName(std::string_view name) {
  auto* it = std::find_if(std::begin(kRenames), std::end(kRenames),
                          [&](const ObjectRename& r) { return r.current == name; });
  // The end test must come before the dereference: "Torch" gives "DCFakel", while an unlisted name
  // reaches the end and comes back unchanged.
  return it == std::end(kRenames) ? name : it->former;
}

}  // namespace kv
