// Content files put creatures and traps on objects by class name; bad settings are refused.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "world/content/ComponentRegistry.h"
#include "world/hazards/CheckTurtle.h"
#include "world/hazards/HazardFactories.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/hazards/MoveSharkToPlayer.h"
#include "world/hazards/OctopusActivationFast.h"
#include "world/hazards/PenguinBarrage.h"
#include "world/hazards/SharkBoss.h"
#include "world/hazards/TrapActivator.h"
#include "world/hazards/moveRock.h"

namespace marevo {
namespace {

using nlohmann::json;

// Checks that component names and JSON settings from content become configured components on a
// GameObject, and that unusable settings end in a ContentError with nothing added. Factories are
// looked up by name in ComponentRegistry and called with a target, its settings and a site, the
// file and JSON path from which the path in an error is built. References in settings are object
// paths resolved from the target, so the tests build small object trees before applying anything.
class HazardFactories : public ::testing::Test {
 protected:
  // The registry is reached through static calls, so one registration serves the whole suite;
  // lookups made before it would find nothing.
  static void SetUpTestSuite() { registerHazardFactories(); }
  void apply(GameObject& target, const std::string& name, const json& settings) {
    ComponentFactory f = ComponentRegistry::find(name);
    // A missing factory ends apply here, before the null function could be called. A fatal
    // assertion leaves only the function it stands in, so the calling test carries on.
    ASSERT_NE(f, nullptr) << name;
    f(target, settings, site);
  }
  Engine engine;
  ContentSite site{"data/sections/stage3.json", "/sections/2/children/4/components/0"};
};

TEST_F(HazardFactories, EveryCreatureAndTrapHasAFactory) {
  for (const char* name :
       {"MoveSharkToPlayer", "SharkBoss", "OctopusActivation", "OctopusActivationFast", "PeixeBalao", "Urchin",
        "PenguinBarrage", "MovePenguin", "TrapActivator", "CollisionRocksTrap", "TrapMove", "moveRock",
        "MoveAtPlayerRate", "MoveLikePlayer", "TargetPlayer", "ignoreColision", "CheckTurtle"})
    EXPECT_NE(ComponentRegistry::find(name), nullptr) << name;
}

TEST_F(HazardFactories, SettingsAndReferencesAreTaken) {
  GameObject section("Section");
  GameObject& shark = section.createChild("Shark");
  apply(shark, "MoveSharkToPlayer", json{{"speedToPlayer", 4}, {"positionFromPlayer", 1.5}});
  EXPECT_FLOAT_EQ(shark.getComponent<MoveSharkToPlayer>()->speedToPlayer, 4.0f);
  EXPECT_FLOAT_EQ(shark.getComponent<MoveSharkToPlayer>()->positionFromPlayer, 1.5f);

  GameObject& zone = section.createChild("Zone");
  // The path climbs from Zone to Section and then down to Shark, so the neighbour has to exist
  // before the settings are applied.
  apply(zone, "TrapActivator", json{{"objectToMove", "../Shark"}});
  EXPECT_EQ(zone.getComponent<TrapActivator>()->objectToMove.get(), &shark) << "a neighbour in the section";

  GameObject& octo = section.createChild("Octo");
  octo.createChild("Body");
  octo.createChild("Ink").createChild("A");
  apply(octo, "OctopusActivationFast", json{{"Octopus", "Body"}, {"cloud1", "Ink/A"}});
  // The lookup by base type also finds the derived component, so the cast below is what proves the
  // fast variant was added.
  auto* o = octo.getComponent<OctopusActivation>();
  ASSERT_NE(dynamic_cast<OctopusActivationFast*>(o), nullptr);
  EXPECT_EQ(o->cloud1.get(), octo.find("Ink/A"));

  GameObject& rock = section.createChild("Rock");
  apply(rock, "moveRock", json{{"left", true}, {"down", true}, {"speed", 12}});
  EXPECT_TRUE(rock.getComponent<moveRock>()->left && rock.getComponent<moveRock>()->down);
  // A direction left out of the settings stays false.
  EXPECT_FALSE(rock.getComponent<moveRock>()->up);
  EXPECT_FLOAT_EQ(rock.getComponent<moveRock>()->speed, 12.0f);

  GameObject& boss = section.createChild("Boss");
  boss.createChild("P1");
  // The template needs a MoveSharkToPlayer: the refused case further down names a bare object as
  // the shark and fails at /shark.
  boss.createChild("SharkTpl").addComponent<MoveSharkToPlayer>();
  apply(boss, "SharkBoss", json{{"spawnPoints", {"P1"}}, {"shark", "SharkTpl"}});
  EXPECT_EQ(boss.getComponent<SharkBoss>()->spawnPoints.size(), 1u);

  GameObject& barrage = section.createChild("Barrage");
  apply(barrage, "PenguinBarrage", json{{"timeToSpawn", 0.1}});
  EXPECT_FLOAT_EQ(barrage.getComponent<PenguinBarrage>()->timeToSpawn, 0.1f);

  GameObject& blocker = section.createChild("Blocker");
  apply(blocker, "MoveAtPlayerRate", json{{"lookAtPlayer", true}});
  // followPlayer is not among the settings, so this shows that it stays on when only lookAtPlayer
  // is given.
  EXPECT_TRUE(blocker.getComponent<MoveAtPlayerRate>()->followPlayer);
  EXPECT_TRUE(blocker.getComponent<MoveAtPlayerRate>()->lookAtPlayer);
}

// One refused setting. The path is the suffix expected after the site's own path, so "/move"
// stands for "/sections/2/children/4/components/0/move"; it is empty when the settings as a whole
// have the wrong shape.
struct Bad {
  const char* component;
  json settings;
  const char* path;
};

TEST_F(HazardFactories, BadSettingsAreRefusedWithTheirPathAndAddNothing) {
  const std::vector<Bad> cases = {
      {"MoveSharkToPlayer", json{{"speedToPlayer", -1}}, "/speedToPlayer"},
      {"MoveSharkToPlayer", json{{"move", 1}}, "/move"},
      {"MoveSharkToPlayer", json{{"sped", 1}}, "/sped"},
      {"SharkBoss", json{{"spawnPoints", {"Plain"}}, {"shark", "Plain"}}, "/shark"},
      {"SharkBoss", json{{"shark", "Plain"}}, "/spawnPoints"},
      {"OctopusActivation", json{{"cloud1", "Plain"}}, "/Octopus"},
      {"TrapActivator", json{{"objectToMove", "../../../Far"}}, "/objectToMove"},
      {"CollisionRocksTrap", json::object(), "/objectToMove"},
      {"moveRock", json{{"left", "yes"}}, "/left"},
      {"CheckTurtle", json{{"effect", ""}}, "/effect"},
      {"Urchin", json{{"player", "Plain"}}, "/player"},
      {"PenguinBarrage", json("fast"), ""},
  };
  for (const Bad& b : cases) {
    // A fresh target for each row keeps one row's components from counting against the next. Its
    // child has no components, so a reference to it resolves but lacks whatever component the
    // setting needs.
    GameObject target("Target");
    target.createChild("Plain");
    try {
      ComponentRegistry::find(b.component)(target, b.settings, site);
      ADD_FAILURE() << b.component << " took " << b.settings.dump();
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), site.jsonPath + b.path) << b.component << " " << b.settings.dump();
    }
    // This holds only if a factory checks its settings before it adds the component, or takes the
    // component off again when it throws.
    EXPECT_TRUE(target.components().empty()) << b.component << " half-applied";
  }
}

}  // namespace
}  // namespace marevo
