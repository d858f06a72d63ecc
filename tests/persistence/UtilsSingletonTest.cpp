// Currency and stock changes through the utilities, with labels, panels and the time scale.
#include <gtest/gtest.h>

#include <algorithm>

#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace marevo {
namespace {

// Runs the shop and stock utilities against an in-memory save service and checks balances, labels,
// panels and the time scale together. Calls on UtilsSingleton change the CloudVariables, which are
// registered with this fixture's service, and update the labels and panels wired in SetUp.
// Registration comes first, so that the component finds its variables in place. A refused payment
// or use shows up as an opened panel with the balance unchanged.
class Utils : public ::testing::Test {
 protected:
  void SetUp() override {
    CloudVariables::registerAll(cloud);
    GameObject& g = engine.createObject("Utils");
    utils = &g.addComponent<UtilsSingleton>();
    utils->coinsText = engine.createObject("Coins").addComponent<Text>();
    utils->magnetsText = engine.createObject("Magnets").addComponent<Text>();
    // The panels start hidden, so finding one active later proves that the call under test opened
    // it.
    for (auto* panel : {&utils->notEnoughCoinsPopup, &utils->notEnoughMagnets}) {
      GameObject& p = engine.createObject("Panel");
      p.setActive(false);
      *panel = p;
    }
    utils->magnetPrice = 30;
    utils->initialButtonColor = Color(0.2f, 0.4f, 0.8f);
  }
  // Declared before the engine and so destroyed after it: components that go down with the engine
  // still have the service.
  CloudSaveService cloud;
  Engine engine;
  UtilsSingleton* utils = nullptr;
};

TEST_F(Utils, XpAdditionsSaturateAndNeverWrap) {
  struct Case {
    int before, add, after;
  };
  const int top = CloudVariables::kMaxScore;
  // The third case would overflow a plain int sum, since the top score plus INT32_MAX does not
  // fit. The last shows the lower bound: 5 - 100 gives 0, not -95.
  const Case cases[] = {{0, 57, 57}, {top - 10, 100, top}, {top, INT32_MAX, top}, {5, -100, 0}};
  for (const Case& c : cases) {
    CloudVariables::XP.set(c.before);
    utils->AddXP(c.add);
    EXPECT_EQ(CloudVariables::XP.get(), c.after) << c.before << " + " << c.add;
  }
  // Written without AddXP, so the limit is shown to sit in the variable itself.
  CloudVariables::XP.set(INT32_MAX);
  EXPECT_EQ(CloudVariables::XP.get(), top) << "written values stay within the range";
}

TEST_F(Utils, PaymentsNeverOverdrawAndExactAmountLeavesZero) {
  utils->AddCoins(50);
  EXPECT_EQ(utils->coinsText->text(), "50");
  EXPECT_TRUE(cloud.savePending());
  // One coin more than the balance: the payment is refused whole, with nothing taken.
  EXPECT_FALSE(utils->RemoveCoins(51));
  EXPECT_TRUE(utils->notEnoughCoinsPopup->activeSelf());
  EXPECT_EQ(CloudVariables::Coins.get(), 50);
  EXPECT_TRUE(utils->RemoveCoins(50));
  EXPECT_EQ(CloudVariables::Coins.get(), 0);
  EXPECT_EQ(utils->coinsText->text(), "0");
}

TEST_F(Utils, ConsumingWithNoStockStopsTheGameUntilOneIsBought) {
  EXPECT_FALSE(utils->RemoveMagnet());
  EXPECT_EQ(engine.timeScale(), 0.0f);
  EXPECT_TRUE(utils->notEnoughMagnets->activeSelf());
  // AddMagnets is a purchase at magnetPrice, 30 here. When it is refused, the game has to stay
  // stopped.
  utils->AddMagnets(1);  // no coins: nothing changes
  EXPECT_EQ(CloudVariables::Magnets.get(), 0);
  EXPECT_EQ(engine.timeScale(), 0.0f);
  utils->AddCoins(40);
  utils->AddMagnets(1);
  EXPECT_EQ(CloudVariables::Magnets.get(), 1);
  // 40 coins less the price of 30. The same purchase closes the panel and lets time run again.
  EXPECT_EQ(CloudVariables::Coins.get(), 10);
  EXPECT_FALSE(utils->notEnoughMagnets->activeSelf());
  EXPECT_EQ(engine.timeScale(), 1.0f);
  EXPECT_TRUE(utils->RemoveMagnet());
  EXPECT_EQ(CloudVariables::Magnets.get(), 0);
}

TEST_F(Utils, SelectionButtonReservesAUnitAndToggles) {
  // The reward call adds stock without charging coins, which the purchase call would need.
  utils->AddMagnetsReward(2);
  GameObject& b = engine.createObject("MagnetButton");
  Image& image = b.addComponent<Image>();
  // The button has to start in the initial colour, because its colour shows whether it is
  // selected: the first press turns it white and the second turns it back.
  image.setColor(utils->initialButtonColor);
  Button& button = b.addComponent<Button>();
  utils->RemoveMagnetVisual(button);
  EXPECT_EQ(image.color(), Color::white());
  EXPECT_EQ(utils->magnetsText->text(), "1");
  EXPECT_EQ(CloudVariables::Magnets.get(), 2) << "only reserved";
  utils->RemoveMagnetVisual(button);
  EXPECT_EQ(image.color(), utils->initialButtonColor);
  // Deselecting returns the reserved unit to the label; the stored stock was 2 all along.
  EXPECT_EQ(utils->magnetsText->text(), "2");
  CloudVariables::Magnets.set(0);
  utils->RemoveMagnetVisual(button);
  EXPECT_TRUE(utils->notEnoughMagnets->activeSelf());
}

TEST_F(Utils, DuplicateMessagesByLanguage) {
  EXPECT_EQ(UtilsSingleton::SkinAlreadyOwned(100),
            "Skin already owned, converted to 100 coins (watch an ad to receive and double them)");
  EXPECT_EQ(UtilsSingleton::WheelSkinAlreadyOwned(100), "Skin already owned, converted to 100 coins");
  Localization::setLanguageIndex(5);
  EXPECT_EQ(UtilsSingleton::WheelSkinAlreadyOwned(30), "Скин уже принадлежал, конвертирован в 30 монет");
  Localization::setLanguageIndex(6);
  EXPECT_EQ(UtilsSingleton::WheelSkinAlreadyOwned(60), "Skin bereits im Besitz, umgewandelt in 60 Münzen");
}

TEST_F(Utils, CoinPacksCostGems) {
  utils->AddGems(55);
  utils->BuyCoins600();
  // The 600-coin pack costs 50 gems, so 55 leaves 5.
  EXPECT_EQ(CloudVariables::Gems.get(), 5);
  EXPECT_EQ(CloudVariables::Coins.get(), 600);
  utils->BuyCoins100();
  EXPECT_EQ(CloudVariables::Coins.get(), 600) << "5 gems do not buy a 10-gem pack";
}

TEST_F(Utils, ASecondInstanceIsDiscarded) {
  GameObject& dup = engine.createObject("Utils2");
  dup.addComponent<UtilsSingleton>();
  // The duplicate object is gone after a frame has run, while the static reference still points to
  // the first instance.
  engine.frame(1.0 / 60);
  EXPECT_EQ(UtilsSingleton::utils.get(), utils);
  EXPECT_EQ(engine.find("Utils2"), nullptr);
}

}  // namespace
}  // namespace marevo
