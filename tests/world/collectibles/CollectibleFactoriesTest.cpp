// Content files put collectibles on objects by class name; bad settings are refused with a path.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "world/collectibles/ActivateChest.h"
#include "world/collectibles/CoinMagnet.h"
#include "world/collectibles/CoinSpawn.h"
#include "world/collectibles/CollectibleFactories.h"
#include "world/collectibles/Gems.h"
#include "world/collectibles/RandomMapGenerator.h"
#include "world/content/ComponentRegistry.h"

namespace marevo {
namespace {

using nlohmann::json;

// Looks factories up by class name and runs them on a hand-built object, the way a content file's
// component entry would be applied. Good settings must end up in the component's fields; bad ones
// must throw a ContentError that carries the file and the exact JSON path.
class CollectibleFactories : public ::testing::Test {
 protected:
  // Registration is global and needed before any lookup, so it runs once for the suite rather than
  // per test.
  static void SetUpTestSuite() { registerCollectibleFactories(); }
  // Returns void because ASSERT macros can only be used in such functions. An unknown name gives a
  // null factory, and the assertion leaves before it would be called.
  void apply(GameObject& target, const std::string& name, const json& settings) {
    ComponentFactory f = ComponentRegistry::find(name);
    ASSERT_NE(f, nullptr) << name;
    f(target, settings, site);
  }
  Engine engine;
  // Where the component pretends to sit in its file. Errors append to this path, so a bad second
  // coin group reads /sections/0/components/1/coins/1.
  ContentSite site{"data/sections/stage1.json", "/sections/0/components/1"};
};

TEST_F(CollectibleFactories, SectionChooserTakesItsGroupsAndSlots) {
  GameObject section("Section");
  section.createChild("Row1");
  section.createChild("Row2");
  section.createChild("chestOfGems");
  section.createChild("Shark");
  // Names in the settings are resolved among the target's children, which therefore have to be
  // created first. An empty list is accepted, and the octopus, not mentioned at all, just leaves
  // its slot empty.
  apply(section, "CoinSpawn",
        json{{"coins", {"Row1", "Row2"}},
             {"chest", "chestOfGems"},
             {"shark", "Shark"},
             {"halloweenObjects", json::array()}});
  auto* c = section.getComponent<CoinSpawn>();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->coins.size(), 2u);
  EXPECT_EQ(c->coins[1].get(), section.find("Row2"));
  EXPECT_EQ(c->chest.get(), section.find("chestOfGems"));
  EXPECT_TRUE(c->shark);
  EXPECT_FALSE(c->octopus);
}

TEST_F(CollectibleFactories, OtherCollectiblesTakeTheirSettings) {
  GameObject gem("Gem");
  // The frequency is written as a whole number on purpose: it must be accepted for a float field.
  apply(gem, "Gems", json{{"amplitude", 0.3}, {"frequency", 2}});
  EXPECT_FLOAT_EQ(gem.getComponent<Gems>()->amplitude, 0.3f);
  EXPECT_FLOAT_EQ(gem.getComponent<Gems>()->frequency, 2.0f);

  GameObject chest("chestOfCoins");
  for (const char* n : {"Lid", "Open", "Closed"}) chest.createChild(n);
  apply(chest, "ActivateChest",
        json{{"lid", "Lid"}, {"lidOpen", "Open"}, {"lidClose", "Closed"}, {"canClose", true}, {"openSpeed", 3}});
  EXPECT_TRUE(chest.getComponent<ActivateChest>()->canClose);
  EXPECT_FLOAT_EQ(chest.getComponent<ActivateChest>()->openSpeed, 3.0f);

  GameObject magnet("Magnet");
  // The magnet has no required settings, so an empty object is enough.
  apply(magnet, "CoinMagnet", json::object());
  EXPECT_NE(magnet.getComponent<CoinMagnet>(), nullptr);

  GameObject maps("Maps");
  maps.createChild("Map1");
  maps.createChild("Here");
  apply(maps, "RandomMapGenerator", json{{"level1", {"Map1"}}, {"positions", {"Here"}}});
  EXPECT_EQ(maps.getComponent<RandomMapGenerator>()->level1.size(), 1u);
}

struct Bad {
  const char* component;
  json settings;
  // Added to the site's path to form the expected one. It is empty when the settings value itself
  // has the wrong type.
  const char* path;
};

TEST_F(CollectibleFactories, BadSettingsAreRefusedWithTheirPathAndAddNothing) {
  // Covers names that do not resolve, wrong types, a misspelt key and missing required keys. A
  // missing key is reported at the path where it should have stood, such as /lidClose.
  const std::vector<Bad> cases = {
      {"CoinSpawn", json{{"coins", {"Row1", "Nowhere"}}}, "/coins/1"},
      {"CoinSpawn", json{{"coins", "Row1"}}, "/coins"},
      {"CoinSpawn", json{{"chest", "Row1"}}, "/chest"},  // not named as a chest
      {"CoinSpawn", json{{"coin", {"Row1"}}}, "/coin"},  // misspelt key
      {"Gems", json{{"amplitude", "high"}}, "/amplitude"},
      {"Gems", json::array(), ""},
      {"ActivateChest", json{{"lid", "Row1"}, {"lidOpen", "Row1"}}, "/lidClose"},
      {"RandomMapGenerator", json{{"positions", {"Row1"}}}, "/level1"},
  };
  for (const Bad& b : cases) {
    // A fresh object per case, so any component found afterwards was added by that case.
    GameObject target("Section");
    target.createChild("Row1");
    try {
      ComponentRegistry::find(b.component)(target, b.settings, site);
      // Reached only when the factory did not throw, which is itself the failure.
      ADD_FAILURE() << b.component << " took " << b.settings.dump();
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), std::string(site.jsonPath) + b.path) << b.settings.dump();
      EXPECT_EQ(e.file(), site.file);
    }
    // Settings must be checked in full before the component is added. In the first case Row1 is
    // valid and only the second name fails, so a factory that added the component while parsing
    // would leave it behind.
    EXPECT_TRUE(target.components().empty()) << b.component << " half-applied " << b.settings.dump();
  }
}

}  // namespace
}  // namespace marevo
