// What a player meets on the menu's screens in the real game scene: the back key acts on the
// screen in front only, the not-enough panels offer an advertisement, and the stand-in
// advertisement ends on its thanks.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

// Drives the menu with presses and the Escape key, then judges the result by which canvases are
// active and what their labels say. The helpers look objects up by path at the moment of the call,
// so they see the scene as the last press left it. Purchases follow one chain: a store card's Buy,
// the confirmation's Yes, the not-enough panel, the advertisement, and back with the reward paid.
// Simulated time must be run between these steps, because placements need time to load and the
// advertisement counts down.
struct MenuScreens : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
    startGame();
    backend.runFor(1.1);  // every advertisement placement loads
  }
  // The path of the first object called `name` below `root`.
  std::string pathOf(std::string_view root, std::string_view name) {
    // A missing root gives an empty path rather than a crash, so the press built from it names no
    // store card. The search passes true to take in inactive children too.
    GameObject* r = engine.find(root);
    if (!r) return {};
    for (RectTransform* t : r->getComponentsInChildren<RectTransform>(true))
      if (t->gameObject().name() == name) return t->gameObject().path();
    return {};
  }
  std::string text(std::string_view path) {
    GameObject* g = engine.find(path);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  void escape() { backend.pressKey(KeyCode::Escape); }
};

TEST_F(MenuScreens, TheBackKeyClosesTheQuestsScreenAndNothingBehindIt) {
  press("MenuCanvas/QuestsButton");
  ASSERT_TRUE(activeAt("QuestsCanvas"));
  escape();
  EXPECT_FALSE(activeAt("QuestsCanvas"));
  EXPECT_FALSE(activeAt("QuitCanvas")) << "the menu behind did not hear it";
  EXPECT_TRUE(activeAt("MenuCanvas"));
  escape();
  EXPECT_TRUE(activeAt("QuitCanvas")) << "now the menu is in front";
}

TEST_F(MenuScreens, TheBackKeyDoesNothingWhileAnAdvertisementPlays) {
  press("MenuCanvas/QuestsButton");
  press("QuestsCanvas/Card/NewQuestsAd");
  ASSERT_TRUE(activeAt("AdCanvas"));
  escape();
  EXPECT_TRUE(activeAt("AdCanvas"));
  // Two screens lie under the advertisement. A key that leaked one level down would close the
  // quests, and one that reached the menu would open the quit screen.
  EXPECT_TRUE(activeAt("QuestsCanvas"));
  EXPECT_FALSE(activeAt("QuitCanvas"));
}

struct NotEnoughCase {
  const char* panel;
  const char* buy;  // the store card whose purchase the player cannot pay
  const CloudCurrency* currency;
  int gained;
  const char* label;
};

TEST_F(MenuScreens, TheNotEnoughPanelsOfferAnAdvertisementWithTheirDailyAllowance) {
  // A refused Magnet leads to the coins panel and its 50 coins; a refused Coins100 leads to the
  // gems panel and its 5 gems.
  const NotEnoughCase cases[] = {{"NotEnoughCoinsCanvas", "Magnet", &CloudVariables::Coins, 50, "coinsAttempts"},
                                 {"NotEnoughGemsCanvas", "Coins100", &CloudVariables::Gems, 5, "gemsAttempts"}};
  press("MenuCanvas/StoreButton");
  for (const NotEnoughCase& c : cases) {
    SCOPED_TRACE(c.panel);
    const std::string panel = c.panel;
    // The balance is read before the refused purchase, so the later difference also shows that the
    // purchase itself took nothing.
    const auto before = c.currency->get();
    press(pathOf("StoreCanvas", c.buy) + "/Buy");
    press("AreYouSureCanvas/Card/Yes");
    ASSERT_TRUE(activeAt(panel));
    const Text* left = engine.find(panel + "/Card/AdsLeft")->getComponent<Text>();
    EXPECT_EQ(left->text(), "5/5");
    press(panel + "/Card/WatchAd");
    ASSERT_TRUE(activeAt("AdCanvas"));
    // After 2 s the countdown reads 3, so it runs for 5 s; the further 3.1 s brings the total to
    // 5.1, just past the end.
    backend.runFor(2);
    EXPECT_EQ(text("AdCanvas/Countdown"), "Ad ends in 3 s");
    backend.runFor(3.1);
    EXPECT_EQ(text("AdCanvas/Countdown"), "Thanks for watching!") << "the countdown is over";
    press("AdCanvas/Close");
    EXPECT_FALSE(activeAt(panel));
    EXPECT_EQ(c.currency->get() - before, c.gained);
    // The same label object is read again after the panel has closed: one watched advertisement
    // takes 5/5 to 4/5.
    EXPECT_EQ(left->text(), "4/5");
    // Gives the placements the same 1.1 s as in SetUp before the next row asks for an
    // advertisement.
    backend.runFor(1.1);
  }

  // The day's last one: afterwards the offer cannot be taken.
  PrefKeys::coinsAttempts.set(1);
  // The loop has just earned 50 coins, so the balance goes back to zero to have Magnet refused
  // again.
  CloudVariables::Coins.set(0);
  press(pathOf("StoreCanvas", "Magnet") + "/Buy");
  press("AreYouSureCanvas/Card/Yes");
  const Text* left = engine.find("NotEnoughCoinsCanvas/Card/AdsLeft")->getComponent<Text>();
  press("NotEnoughCoinsCanvas/Card/WatchAd");
  backend.runFor(5.1);
  press("AdCanvas/Close");
  EXPECT_EQ(left->text(), "0/5");
  // The last advertisement paid out as well. Without this reset the purchase might succeed and the
  // panel would not open.
  CloudVariables::Coins.set(0);
  press(pathOf("StoreCanvas", "Magnet") + "/Buy");
  press("AreYouSureCanvas/Card/Yes");
  ASSERT_TRUE(activeAt("NotEnoughCoinsCanvas"));
  EXPECT_FALSE(engine.find("NotEnoughCoinsCanvas/Card/WatchAd")->getComponent<Button>()->interactable());
  escape();
  EXPECT_FALSE(activeAt("NotEnoughCoinsCanvas")) << "the back key closes the panel in front";
  EXPECT_TRUE(activeAt("StoreCanvas"));
}

}  // namespace
}  // namespace marevo
