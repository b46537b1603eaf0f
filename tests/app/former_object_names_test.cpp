// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/former_object_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game_fixture.h"
#include "presentation/scenery_layout.h"
#include "scene/scene.h"

namespace kv {
namespace {

// The one object that kept its name when the others were named by role.
constexpr std::string_view kNeverRenamed[] = {"Floor"};

// The laid-out scene holds exactly the objects scripts have always been able
// to aim at: each renamed one under its new name, none under its old one. A
// rename, or a new object, that misses the table fails here.
TEST(FormerObjectNames, CoverEveryObjectOfTheLayout) {
  Scene scene;
  BuildSceneLayout(scene);
  std::set<std::string_view> formers, currents;
  for (const ObjectRename& r : ObjectRenames()) {
    EXPECT_TRUE(formers.insert(r.former).second) << "twice: " << r.former;
    EXPECT_TRUE(currents.insert(r.current).second) << "twice: " << r.current;
    EXPECT_NE(scene.Find(std::string(r.current)), nullptr) << r.current;
    EXPECT_EQ(scene.Find(std::string(r.former)), nullptr) << r.former;
    EXPECT_EQ(CurrentObjectName(r.former), r.current);
    EXPECT_EQ(FormerObjectName(r.current), r.former);
  }
  // No name is former and current at once, so either lookup is unambiguous.
  for (std::string_view f : formers) EXPECT_EQ(currents.count(f), 0u) << f;

  std::set<std::string_view> known = formers;
  known.insert(std::begin(kNeverRenamed), std::end(kNeverRenamed));
  size_t named = 0;
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
    for (const auto& c : o.Children()) {
      ++named;
      EXPECT_EQ(known.count(FormerObjectName(c->Name())), 1u) << "not in the table: " << c->Name();
      visit(*c);
    }
  };
  visit(scene.Root());
  EXPECT_EQ(named, known.size());
  for (std::string_view same : kNeverRenamed) {
    EXPECT_EQ(CurrentObjectName(same), same);
    EXPECT_EQ(FormerObjectName(same), same);
  }
}

// The state dump names the camera's target as it always has: objects by
// their former names, men by side and index, objects made later as they are.
TEST(FormerObjectNames, StateDumpNamesTheCameraTargetAsBefore) {
  test::StartedGame started;
  Game& game = started.game;
  game.StartNewMatch();
  ASSERT_GT(game.desk.Black().ChildCount(), 2u);
  ASSERT_TRUE(game.cue);
  const std::pair<SceneObject*, const char*> cases[] = {
      {&game.places.deskCentre, "DCTargetSlow"}, {&game.places.fastTarget, "DCTargetFast"},
      {&game.places.treePoint, "DCTreePoint"},   {&game.places.moonPlate, "PLMoon"},
      {&game.places.grass, "GLShadowPlane1"},    {&game.desk.White().Child(0), "white 0"},
      {&game.desk.Black().Child(2), "black 2"},  {&game.scene.Get("CueHolder"), "CueHolder"},
  };
  for (const auto& [target, dumped] : cases) {
    game.scene.camera.target = target;
    EXPECT_EQ(nlohmann::json::parse(DumpState(game))["camera"]["target"], dumped);
  }
}

}  // namespace
}  // namespace kv
