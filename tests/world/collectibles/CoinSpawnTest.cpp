// What a placed section shows: coins, a chest instead, or a hazard, by tutorial state and draws.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "run/GameManager.h"
#include "world/collectibles/CoinSpawn.h"

namespace marevo {
namespace {

// Switches a section off and on and reads back which children are active, to check how CoinSpawn
// chooses between coins, a chest and a hazard. SetUp registers the cloud variables and seeds
// Random; a test then sets the tutorial state, builds a section with make and calls place many
// times. Each place is a fresh draw, so the chances are checked by counting. The tutorial state
// and the random generator are global, not part of the section.
struct Shown {
  int coinGroups = 0;
  bool chest = false;
  bool shark = false;
  bool octopus = false;
};

class Section : public ::testing::Test {
 protected:
  void SetUp() override {
    CloudVariables::registerAll(cloud);
    Random::initState(7);
  }
  // A section with `groups` coin groups, an optional chest slot, a shark and an octopus.
  CoinSpawn& make(int groups, bool withChest) {
    GameObject& s = engine.createObject("Section");
    // Kept inactive while it is being wired, so its first activation, in place, finds all the
    // slots filled.
    s.setActive(false);
    auto& c = s.addComponent<CoinSpawn>();
    for (int i = 0; i < groups; ++i) c.coins.emplace_back(s.createChild("Coins" + std::to_string(i)));
    if (withChest) c.chest = s.createChild("chestOfCoins");
    c.shark = s.createChild("Shark");
    c.octopus = s.createChild("Octopus");
    return c;
  }
  // Activation is what triggers a draw, so the section is switched off first; otherwise a second
  // call would find it already active and change nothing.
  static Shown place(CoinSpawn& c) {
    c.gameObject().setActive(false);
    c.gameObject().setActive(true);
    Shown s;
    for (const auto& g : c.coins) s.coinGroups += g->activeSelf() ? 1 : 0;
    // The chest slot may be empty, depending on withChest, so the handle is tested before it is
    // followed. The shark and octopus are filled in by make in every case.
    s.chest = c.chest && c.chest->activeSelf();
    s.shark = c.shark->activeSelf();
    s.octopus = c.octopus->activeSelf();
    return s;
  }
  // The movement flag is written either way, but the other two are only set. Passing false leaves
  // the key as it is rather than storing 0, because the tests depend on whether the key exists.
  void tutorials(bool movement, bool coins, bool skin) {
    CloudVariables::movementTutorial.set(movement);
    if (coins) PrefKeys::coinsTutorial.set(1);
    if (skin) PrefKeys::skinTutorial.set(1);
  }

  CloudSaveService cloud;
  Engine engine;
  // Declared after the engine it refers to, so it is built later and destroyed earlier.
  HeadlessBackend backend{engine};
};

// Both other tutorials count as done here, which shows that the movement tutorial alone holds
// everything back.
TEST_F(Section, StaysEmptyUntilTheMovementTutorialIsDone) {
  tutorials(false, true, true);
  CoinSpawn& c = make(3, true);
  for (int i = 0; i < 300; ++i) {
    const Shown s = place(c);
    ASSERT_EQ(s.coinGroups, 0);
    ASSERT_FALSE(s.chest || s.shark || s.octopus);
  }
}

TEST_F(Section, WithoutTheSkinTutorialShowsOneCoinGroupAndNothingElse) {
  tutorials(true, true, false);
  CoinSpawn& c = make(3, true);
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    const Shown s = place(c);
    ASSERT_EQ(s.coinGroups, 1);
    ASSERT_FALSE(s.chest || s.shark || s.octopus);
    seen[static_cast<size_t>(c.randomNumber)]++;
    ASSERT_TRUE(c.coins[static_cast<size_t>(c.randomNumber)]->activeSelf()) << "randomNumber names the group shown";
  }
  // An even choice gives each group about 100 of the 300 draws; 60 leaves room for chance but
  // catches a group that is rarely picked.
  for (int n : seen) EXPECT_GT(n, 60) << "every group gets its turn";
}

TEST_F(Section, ChancesOnceBothTutorialKeysExist) {
  tutorials(true, true, true);
  CoinSpawn& c = make(2, true);
  // A chest chance of 1 in 13 makes about 1000 chests in this many draws, enough to measure the
  // rate within the tolerances below.
  const int n = 13000;
  int sharks = 0, octopuses = 0, chests = 0;
  for (int i = 0; i < n; ++i) {
    const Shown s = place(c);
    ASSERT_FALSE(s.shark && s.octopus);
    ASSERT_EQ(s.coinGroups, s.chest ? 0 : 1) << "a chest replaces the coins";
    ASSERT_EQ(c.chestActive, s.chest);
    sharks += s.shark;
    octopuses += s.octopus;
    chests += s.chest;
  }
  // One standard deviation at 10 percent over 13000 draws is about 0.0026, so 0.007 is a little
  // under three of them.
  EXPECT_NEAR(sharks / double(n), 0.1, 0.007);
  EXPECT_NEAR(octopuses / double(n), 0.1, 0.007);
  EXPECT_NEAR(chests / double(n), 1.0 / 13, 0.005);
}

TEST_F(Section, PendingHazardTutorialKeepsTheChestAway) {
  tutorials(true, true, true);
  // The manager's flags as a fresh player has them: no tutorial seen yet.
  GameObject holder("Manager");
  // Sets the shared manager handle, which makes this section draw with tutorial flags still
  // pending.
  GameManager::gameManager = holder.addComponent<GameManager>();
  CoinSpawn& c = make(1, true);
  int sharks = 0, chests = 0;
  for (int i = 0; i < 6000; ++i) {
    const Shown s = place(c);
    ASSERT_FALSE((s.shark || s.octopus) && s.chest) << "draw " << i;
    ASSERT_EQ(c.sharkActive, s.shark);
    ASSERT_EQ(c.octopusActive, s.octopus);
    sharks += s.shark;
    chests += s.chest;
  }
  // At the rates of the previous test 6000 draws would bring about 600 sharks, and about 370
  // chests among the hazard-free 80 percent, so both bounds sit well below that.
  EXPECT_GT(sharks, 400);
  EXPECT_GT(chests, 250) << "chests still come with no hazard";
  // The handle is static and outlives this test, while the manager sits on a local object, so it
  // is cleared before that object goes.
  GameManager::gameManager.reset();
}

TEST_F(Section, WithoutAChestSlotStillRollsForHazards) {
  tutorials(true, true, true);
  CoinSpawn& c = make(1, false);
  int hazards = 0;
  for (int i = 0; i < 2000; ++i) {
    const Shown s = place(c);
    ASSERT_EQ(s.coinGroups, 1);
    hazards += s.shark || s.octopus;
  }
  // The shark and the octopus exclude each other, so their chances of 0.1 add up to 0.2.
  EXPECT_NEAR(hazards / 2000.0, 0.2, 0.03);
}

TEST_F(Section, WithoutCoinGroupsShowsNone) {
  tutorials(true, true, true);
  CoinSpawn& c = make(0, false);
  // With no groups there is no valid index to pick, so the draw has to cope with an empty list.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(place(c).coinGroups, 0);
}

TEST_F(Section, SeasonalDecorationsSwitchAsAGroup) {
  CoinSpawn& c = make(0, false);
  GameObject& s = c.gameObject();
  c.halloweenObjects = {s.createChild("Pumpkin"), s.createChild("Bats")};
  c.halloweenObjectsToDisable = {s.createChild("Coral")};
  // No placement is involved: the four switches are called directly. They work in pairs, one for
  // the seasonal objects and one for the ordinary ones they replace, and each pair needs both
  // calls.
  c.DisableHalloweenObjects();
  c.EnableNonSeasonalObjects();
  EXPECT_FALSE(c.halloweenObjects[0]->activeSelf() || c.halloweenObjects[1]->activeSelf());
  c.EnableHalloweenObjects();
  c.DisableNonSeasonalObjects();
  EXPECT_TRUE(c.halloweenObjects[0]->activeSelf() && c.halloweenObjects[1]->activeSelf());
  EXPECT_FALSE(c.halloweenObjectsToDisable[0]->activeSelf());
}

}  // namespace
}  // namespace marevo
