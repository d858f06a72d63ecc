// The event's side of the store through the real game scene: the candy trails bought on the
// event tab, the ways from the event's menus into its fish and trails, and the candy counters
// following every candy change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "persistence/UtilsSingleton.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "store/HalloweenSkins.h"
#include "store/HalloweenTrails.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "store/SetSkins.h"
#include "store/Trail.h"
#include "store/TrailsManager.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

struct EventStoreFlow : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
  }
  // Hidden objects too: the root by name, then the path below it.
  GameObject* at(std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = engine.find(path.substr(0, slash));
    // A path without a slash names a root object, which is returned as it is, null included.
    // "MenuCanvas/Candies/Value" instead finds MenuCanvas and then looks for "Candies/Value" below
    // it.
    if (!root || slash == std::string_view::npos) return root;
    return root->find(path.substr(slash + 1));
  }
  std::string textAt(std::string_view path) {
    GameObject* g = at(path);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    // The missing path goes into the returned text, so a failed comparison names the label that
    // was not found.
    return t ? t->text() : "<no label at " + std::string(path) + ">";
  }
  void waitForMenu() { ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/SkinsButton"); }, 2)); }
};

TEST_F(EventStoreFlow, TheEventTabSellsTheCandyTrailsForCandiesWhileTheEventRuns) {
  startGame();
  waitForMenu();
  CloudVariables::Candies.set(50);
  press("MenuCanvas/SkinsButton");
  backend.step();
  press("SkinsCanvas/TrailsButton");
  backend.step();
  press("SkinsCanvas/TrailsPage/EventTrails");
  TrailsManager& trails = *TrailsManager::trailsManager;
  ASSERT_EQ(trails.currentTrailInt, TrailsManager::kFirstEventTrail);
  Trail& candyTrail = *trails.ReturnTrail(TrailsManager::kFirstEventTrail);
  // The price must lie between 1 and 50. At 0 the purchase would not move the balance, and above
  // 50 the candies set earlier would not pay for it.
  ASSERT_GT(candyTrail.CandiesPrice, 0);
  ASSERT_LE(candyTrail.CandiesPrice, 50);
  // Out of the event: the note and no way to pay.
  trails.SetBuyButton(candyTrail, false);
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/HalloweenRequired"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy"));
  // While it runs the page offers it for its candies.
  trails.SetBuyButton(candyTrail, true);
  ASSERT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy"));
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy/Candies"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage/Panel/Buy/Coins"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage/Panel/HalloweenRequired"));
  EXPECT_EQ(textAt("SkinsCanvas/TrailsPage/Panel/Buy/Candies"), std::to_string(candyTrail.CandiesPrice));
  press("SkinsCanvas/TrailsPage/Panel/Buy");
  EXPECT_TRUE(TrailsManager::CheckIfPlayerHasTrail(TrailsManager::kFirstEventTrail));
  EXPECT_EQ(CloudVariables::Candies.get(), 50 - candyTrail.CandiesPrice);
  // The header must follow the purchase at once: with a price of 20, both the stored balance and
  // this label would read 30.
  EXPECT_EQ(textAt("SkinsCanvas/Header/Candies/Value"), std::to_string(50 - candyTrail.CandiesPrice));
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage/Panel/Select"));
  EXPECT_FALSE(activeAt("NotEnoughCandiesCanvas"));
}

TEST_F(EventStoreFlow, TheShortcutsLeaveTheEventMenuAndOpenTheEventTabs) {
  startGame();
  waitForMenu();
  // The event menu stands over the main menu; its back button closes it first.
  GameObject& eventMenu = engine.createObject("EventMenuStandIn");
  std::vector<std::string> order;
  Button& back = eventMenu.addComponent<Button>();
  // The listener notes whether the store was already open when back was invoked. Comparing the
  // whole list with a single "back" proves the order and also that the button fired just once.
  back.onClick().addListener([&] {
    order.push_back(activeAt("SkinsCanvas") ? "store first" : "back");
    eventMenu.setActive(false);
  });

  HalloweenTrails* toTrails = at("HalloweenTrails") ? at("HalloweenTrails")->getComponent<HalloweenTrails>() : nullptr;
  ASSERT_NE(toTrails, nullptr);
  toTrails->halloweenBack = back;
  toTrails->HalloweenSkinsClick();
  backend.step();
  EXPECT_EQ(order, std::vector<std::string>{"back"});
  EXPECT_TRUE(activeAt("SkinsCanvas/TrailsPage"));
  EXPECT_FALSE(activeAt("SkinsCanvas/SkinsPage"));
  EXPECT_EQ(TrailsManager::trailsManager->currentTrailInt, TrailsManager::kFirstEventTrail);

  press("SkinsCanvas/Header/Back");
  backend.step();
  // Leaving the store takes a moment. The second shortcut is tried after the menu is back and the
  // trails manager has finished switching, so the two visits do not overlap.
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/SkinsButton") && !TrailsManager::trailsManager->switching; }, 1));
  // The menu's candy counter leads to the event's fish.
  HalloweenSkins* toFish = at("MenuCanvas/Candies") ? at("MenuCanvas/Candies")->getComponent<HalloweenSkins>() : nullptr;
  ASSERT_NE(toFish, nullptr);
  toFish->HalloweenSkinsClick();
  backend.step();
  EXPECT_TRUE(activeAt("SkinsCanvas/SkinsPage"));
  EXPECT_FALSE(activeAt("SkinsCanvas/TrailsPage"));
  EXPECT_EQ(SetSkins::setSkins->currentFishInt, SetSkins::kFirstEvent);
  // The effect is asserted to exist before its name is read.
  ASSERT_TRUE(SetSkins::setSkins->effect);
  EXPECT_EQ(SetSkins::setSkins->effect->name(), "eventEffect(Clone)") << "the event's own glow";
}

TEST_F(EventStoreFlow, TheMenuCandyCounterFollowsEveryCandyChange) {
  startGame();
  waitForMenu();
  // Compared with the real event state rather than a fixed value, so the check holds both in and
  // out of season.
  EXPECT_EQ(activeAt("MenuCanvas/Candies"), TimeManager::IsInHalloweenEvent()) << "up only during the event";
  UtilsSingleton& utils = *UtilsSingleton::utils;
  utils.AddCandies(12);
  EXPECT_EQ(textAt("MenuCanvas/Candies/Value"), "12");
  // 12 - 5 leaves 7, and the call must also report that the candies could be paid.
  ASSERT_TRUE(utils.RemoveCandies(5));
  EXPECT_EQ(textAt("MenuCanvas/Candies/Value"), "7");
  // Banking the vault by advertisement from the event menu counts too.
  CloudVariables::CandiesOnVault.set(6);
  GameObject& eventMenu = engine.createObject("EventMenuStandIn");
  // The ad's component is set up as the event menu's vault: the menu it belongs to, the placement
  // and the candy flag are all in place before the step that lets it start.
  utils.halloweenMenuCheck = eventMenu;
  GameObject& vaultButton = engine.createObject("Vault", &eventMenu);
  RewardedAd& ad = vaultButton.addComponent<RewardedAd>();
  ad.myPlacementId = std::string(AdPlacements::doubleRewards);
  ad.halloweenCandyMenu = true;
  backend.step();
  // The finished callback is called directly, so no advertisement has to play. The vault's 6 join
  // the 7 in hand, giving 13, and the vault drops to 0.
  ad.onAdFinished(ad.myPlacementId, ShowResult::Finished);
  EXPECT_EQ(CloudVariables::Candies.get(), 13);
  EXPECT_EQ(CloudVariables::CandiesOnVault.get(), 0);
  EXPECT_EQ(textAt("MenuCanvas/Candies/Value"), "13");
  // The store's counter is checked too, although its page was never opened in this test.
  EXPECT_EQ(RefreshValuesCoinsAndGems::refreshValuesCoinsAndGems->skinsCandies->text(), "13");
}

}  // namespace
}  // namespace marevo
