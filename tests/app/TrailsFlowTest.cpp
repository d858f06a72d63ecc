// The trails page through the real game scene: paying in the trail's own currency, choosing a
// trail, browsing the row and its tabs, the fish riding the trails, the trail a level gives and
// the special part of a trail in runs.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/LevelUpCanvas.h"
#include "progression/LevelUpReward.h"
#include "platform/ui/Image.h"
#include "store/ButtonSkinColorsChanger.h"
#include "store/TrailExtraPiece.h"
#include "store/Trail.h"
#include "store/TrailsManager.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

// Drives the store's trails page inside the complete game scene and reads the outcome from the
// saved CloudVariables, the interface objects and the GameManager's current skin and trail. The
// fixture sets the saved terms and onboarding state before a test starts the game, and a test that
// needs a skin or trail in place from the start saves it before startGame. Balances and ownership
// live in CloudVariables, while TrailsManager holds the position in the row. Its switching flag
// has to clear before the next press counts, so the browsing helper waits between presses.
struct TrailsFlow : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
  }
  TrailsManager& trails() { return *TrailsManager::trailsManager; }
  // Takes the player's way in, through the menu and the skins canvas, with a frame after a press
  // so that the canvases have changed before the next path is looked up. It returns void because
  // the ASSERT macros leave a function with a bare return.
  void openTrailsPage() {
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/SkinsButton"); }, 2));
    press("MenuCanvas/SkinsButton");
    backend.step();
    press("SkinsCanvas/TrailsButton");
    backend.step();
    ASSERT_TRUE(activeAt("SkinsCanvas/TrailsPage"));
  }
  // Brings trail n to the front with the tabs and arrows, as a player would.
  void goTo(int n) {
    // The position is read again on each pass, so the direction follows from where the row really
    // is. Waiting for switching to clear keeps the next press from being ignored, and the
    // ASSERT_NE ends the loop when a press moves nothing, for example when n lies beyond the row.
    while (trails().currentTrailInt != n) {
      const int before = trails().currentTrailInt;
      press(n > before ? "SkinsCanvas/TrailsPage/Right" : "SkinsCanvas/TrailsPage/Left");
      ASSERT_TRUE(waitFor([&] { return !trails().switching; }, 1));
      ASSERT_NE(trails().currentTrailInt, before);
    }
  }
};

TEST_F(TrailsFlow, EachTrailIsPaidInItsOwnCurrencyAndAShortBalanceBuysNothing) {
  struct Case {
    int trail;
    std::int64_t coins, gems, candies;
    bool bought;
    std::int64_t coinsAfter, gemsAfter, candiesAfter;
    const char* popup;  // opened when short
  };
  // Trail 1 costs 500 coins, 5 50 gems, 7 40 candies; 4 is obtained by levelling.
  const Case cases[] = {
      {1, 600, 80, 50, true, 100, 80, 50, ""},
      {1, 499, 900, 900, false, 499, 900, 900, "NotEnoughCoinsCanvas"},
      {5, 900, 60, 50, true, 900, 10, 50, ""},
      {5, 900, 49, 900, false, 900, 49, 900, "NotEnoughGemsCanvas"},
      {7, 900, 900, 40, true, 900, 900, 0, ""},
      {7, 900, 900, 39, false, 900, 900, 39, "NotEnoughCandiesCanvas"},
      {4, 9000, 9000, 9000, false, 9000, 9000, 9000, ""},
  };
  startGame();
  for (const Case& c : cases) {
    SCOPED_TRACE("trail " + std::to_string(c.trail) + " with " + std::to_string(c.coins) + "/" +
                 std::to_string(c.gems) + "/" + std::to_string(c.candies));
    // Ownership goes back to trail 0 alone because trails 1, 5 and 7 come up twice: the purchase
    // in the first case would otherwise make the short-balance case look bought.
    CloudVariables::FishTrails.set("0");
    // Adding the difference sets an exact balance whatever the case before left. After the first
    // case 100 coins remain, so the second adds 399 to reach 499; a negative difference takes the
    // surplus away.
    CloudVariables::Coins.add(c.coins - CloudVariables::Coins.get());
    CloudVariables::Gems.add(c.gems - CloudVariables::Gems.get());
    CloudVariables::Candies.add(c.candies - CloudVariables::Candies.get());
    Trail* entry = trails().ReturnTrail(c.trail);
    ASSERT_NE(entry, nullptr);
    trails().BuyTrail(*entry);
    EXPECT_EQ(TrailsManager::CheckIfPlayerHasTrail(c.trail), c.bought);
    EXPECT_EQ(CloudVariables::Coins.get(), c.coinsAfter);
    EXPECT_EQ(CloudVariables::Gems.get(), c.gemsAfter);
    EXPECT_EQ(CloudVariables::Candies.get(), c.candiesAfter);
    // An empty popup name skips this check, so the row for trail 4 only proves that nothing was
    // bought and nothing was spent, even with 9000 of each currency.
    if (*c.popup) {
      EXPECT_TRUE(activeAt(c.popup));
      engine.find(c.popup)->setActive(false);
    }
  }
}

TEST_F(TrailsFlow, BuyingThroughThePanelThenSelectingPutsSkinAndTrailBackOnTheFish) {
  CloudVariables::SkinChosen.set(3);
  startGame();
  // The expected 200 coins further down rest on a starting balance of zero: 700 added less the
  // price of 500.
  CloudVariables::Coins.add(700);
  openTrailsPage();
  goTo(1);
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage/Panel/Select"));
  EXPECT_EQ(engine.find("SkinsCanvas/TrailsPage/Panel/Buy/Coins")->getComponent<Text>()->text(), "500");
  press("SkinsCanvas/TrailsPage/Panel/Buy");
  // Ownership is saved as a comma-separated list of trail numbers, with the bought trail appended
  // after the starting trail 0.
  EXPECT_EQ(CloudVariables::FishTrails.get(), "0,1");
  EXPECT_EQ(CloudVariables::Coins.get(), 200);
  ASSERT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/Select"));
  GameManager& gm = *GameManager::gameManager;
  // Only the addresses are kept, for comparison after Select. The objects behind them are replaced
  // by then, so these pointers must not be dereferenced later.
  const GameObject* skinBefore = gm.currentSkin.get();
  const GameObject* trailBefore = gm.currentTrail.get();
  press("SkinsCanvas/TrailsPage/Panel/Select");
  backend.step();
  EXPECT_EQ(CloudVariables::TrailChosen.get(), 1);
  EXPECT_FALSE(activeAt("SkinsCanvas"));
  EXPECT_TRUE(activeAt("MenuCanvas"));
  ASSERT_TRUE(gm.currentSkin);
  ASSERT_TRUE(gm.currentTrail);
  EXPECT_NE(gm.currentSkin.get(), skinBefore) << "the skin is made again";
  EXPECT_NE(gm.currentTrail.get(), trailBefore);
  EXPECT_EQ(gm.currentSkin->name(), "Fish3(Clone)");
  EXPECT_EQ(gm.currentTrail->name(), "Trail1(Clone)");
  EXPECT_TRUE(gm.currentSkin->activeSelf());
  EXPECT_FALSE(gm.effect) << "the preview effect is gone";
  // Reopening the store comes back to the trails page.
  press("MenuCanvas/SkinsButton");
  backend.step();
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage"));
  EXPECT_FALSE(activeAt("SkinsCanvas/SkinsPage"));
}

TEST_F(TrailsFlow, BrowsingStopsAtBothEndsIgnoresQuickPressesAndTheTabsJump) {
  startGame();
  openTrailsPage();
  TrailsManager& t = trails();
  // Taken from the list itself, so the check at the right-hand end still holds when trails are
  // added.
  const int last = static_cast<int>(t.trails.size()) - 1;
  press("SkinsCanvas/TrailsPage/Left");
  EXPECT_EQ(t.currentTrailInt, 0) << "nothing left of trail 0";
  press("SkinsCanvas/TrailsPage/Right");
  backend.step(6);  // 0.1 s
  press("SkinsCanvas/TrailsPage/Right");
  EXPECT_EQ(t.currentTrailInt, 1) << "a press within 0.3 s of a change is ignored";
  // This press may come while the change to trail 1 is still running, so nothing is checked until
  // switching clears and the tab is pressed again. A tab jumps to a fixed trail, so a second press
  // does no harm if the first one counted.
  press("SkinsCanvas/TrailsPage/EventTrails");
  ASSERT_TRUE(waitFor([&] { return !t.switching; }, 1));
  press("SkinsCanvas/TrailsPage/EventTrails");
  EXPECT_EQ(t.currentTrailInt, TrailsManager::kFirstEventTrail);
  // Half a second of frames lets the row finish sliding before its position is measured;
  // currentTrailInt already holds the new number before that.
  backend.step(30);
  EXPECT_NEAR(t.trailParent->transform().localPosition().x, -7.0f, 1e-3) << "trail n stands in front at x = -n";
  EXPECT_EQ(t.selectedTrail.get(), t.trails[7].get());
  // A candy trail shows the event note and no buy button; its tab is the opaque one.
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/HalloweenRequired"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy"));
  EXPECT_GT(t.eventButton->image->color().a, t.normalButton->image->color().a);
  goTo(last);
  press("SkinsCanvas/TrailsPage/Right");
  EXPECT_EQ(t.currentTrailInt, last) << "nothing right of the last trail";
  EXPECT_FALSE(t.switching);
  press("SkinsCanvas/TrailsPage/NormalTrails");
  EXPECT_EQ(t.currentTrailInt, 0);
  // A trail obtained by levelling shows its requirement text alone.
  ASSERT_TRUE(waitFor([&] { return !t.switching; }, 1));
  // The wait before this call matters: after the tab's jump the first arrow press would be ignored
  // while switching is set, and goTo would fail its check that the position changed.
  goTo(4);
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/Requirements"));
  EXPECT_EQ(engine.find("SkinsCanvas/TrailsPage/Panel/Requirements")->getComponent<Text>()->text(), "Reach level 12");
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy"));
}

TEST_F(TrailsFlow, EveryTrailCarriesTheChosenFishReplacedOnlyWhenTheSkinChanges) {
  CloudVariables::FishSkins.set("0,2");
  startGame();
  openTrailsPage();
  TrailsManager& t = trails();
  ASSERT_EQ(t.trailFish.size(), t.trails.size());
  EXPECT_EQ(t.trailFish[3]->name(), "Fish0(Clone)");
  // Comparing addresses shows whether the copies were kept or made again, which the name alone
  // could not tell, since both would be called Fish0(Clone).
  const GameObject* first = t.trailFish[0].get();
  t.SpawnCurrentFishOnTrails();
  EXPECT_EQ(t.trailFish[0].get(), first) << "the same skin keeps its copies";
  CloudVariables::SkinChosen.set(2);
  t.SpawnCurrentFishOnTrails();
  backend.step();
  ASSERT_EQ(t.trailFish.size(), t.trails.size());
  for (const auto& fish : t.trailFish) {
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name(), "Fish2(Clone)");
  }
  EXPECT_FALSE(engine.find("TrailsStage/TrailParent/0/Swimmer/Fish0(Clone)")) << "the old copies are gone";
}

TEST_F(TrailsFlow, ReachingLevelTwelveGivesTheStardustTrail) {
  startGame();
  // The reward table starts at level 2, so the row for level 12 is at index 10.
  const LevelUpReward& row = content().levels.rewards[12 - 2];
  // A precondition on the game's content: if the row no longer gave trail 4, the ownership checks
  // below would say nothing about the popup.
  ASSERT_EQ(row.trail, 4);
  GameObject& host = engine.createObject("Popup");
  LevelUpCanvas& popup = host.addComponent<LevelUpCanvas>();
  // Filling the popup must grant nothing; ownership changes only with GetRewards, which is why it
  // is checked both before and after that call.
  popup.fill(12, row);
  EXPECT_FALSE(TrailsManager::CheckIfPlayerHasTrail(4));
  popup.GetRewards();
  EXPECT_TRUE(TrailsManager::CheckIfPlayerHasTrail(4));
}

TEST_F(TrailsFlow, TheSpecialPartRidesOnlyInRuns) {
  // Both values are saved before the game starts, so that the fish comes up with trail 3 already
  // attached.
  CloudVariables::FishTrails.set("0,3");
  CloudVariables::TrailChosen.set(3);
  startGame();
  GameManager& gm = *GameManager::gameManager;
  ASSERT_TRUE(gm.currentTrail);
  SpecialTrail* special = gm.currentTrail->getComponent<SpecialTrail>();
  ASSERT_NE(special, nullptr) << "trail 3 carries a special part";
  EXPECT_FALSE(special->specialComponent->activeSelf()) << "hidden in the menu";
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 2));
  press("MenuCanvas/Play");
  backend.step();
  // The component is looked up again after starting a run and after returning to the menu, because
  // the current trail may have been made anew and the earlier pointer would then be dangling.
  special = gm.currentTrail->getComponent<SpecialTrail>();
  EXPECT_TRUE(special->specialComponent->activeSelf()) << "shown when the run starts";
  gm.mainMenu(false);
  backend.step();
  special = gm.currentTrail->getComponent<SpecialTrail>();
  EXPECT_FALSE(special->specialComponent->activeSelf());
}

}  // namespace
}  // namespace marevo
