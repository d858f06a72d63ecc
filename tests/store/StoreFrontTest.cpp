// The store front: the six confirmed items with enough and too little currency, the price labels,
// the ten currency labels, the scroll shortcuts, buy buttons during a run, the counting coin label
// and the price table's checks.
#include <cmath>

#include "StoreFixture.h"
#include "frontend/StringTable.h"
#include "platform/services/Localization.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "persistence/TimeManager.h"
#include "store/AreYouSurePurchase.h"
#include "store/CandiesValueRefresh.h"
#include "store/HalloweenSkins.h"
#include "store/HalloweenTrails.h"
#include "store/CoinsValue.h"
#include "store/DisableBuyDependingOnState.h"
#include "store/PowerUpStock.h"
#include "store/SetUpStoreTabs.h"
#include "store/StoreCanvas.h"
#include "world/content/ContentError.h"
#include "world/player/PlayerController.h"

namespace marevo::test {
namespace {

// Tests the smaller parts of the store one at a time, and none of them needs buildStore().
// Purchases run from SetPurchase(), which binds an item, to a click on yes, which pays, credits
// the item and closes the question. The other tests put a small screen around one component,
// usually inactive until its fields are set, because activation is when it reads them. Balances
// live in the static CloudVariables; changes made through utils also refresh the labels, while a
// direct set() is used to prepare a starting amount.
class StoreFront : public StoreFixture {
 protected:
  AreYouSurePurchase* ask = nullptr;
  Button* yes = nullptr;

  // Binds yes before any call to SetPurchase(), which attaches its listener to that button.
  void buildPopup() {
    GameObject& popup = engine.createObject("AreYouSure");
    ask = &popup.addComponent<AreYouSurePurchase>();
    yes = &engine.createObject("Yes", &popup).addComponent<Button>();
    ask->yes = *yes;
  }
};

TEST_F(StoreFront, TheSixItemsWithEnoughAndTooLittle) {
  buildPopup();
  // The currencies are references, so a case reads the live balance. The popup is a pointer to
  // member, resolved against utils with ->* when the case runs.
  struct Case {
    int item;
    const CloudCurrency& paidIn;
    int price;
    Handle<GameObject> UtilsSingleton::*popup;
    const CloudCurrency& gained;
    int amount;
  };
  // The power-up prices follow the price table, while the coin packs are written out: 10 gems buy
  // 100 coins, 50 buy 600 and 100 buy 1300.
  const Case cases[] = {
      {0, CloudVariables::Coins, prices.magnetPrice, &UtilsSingleton::notEnoughCoinsPopup, CloudVariables::Magnets, 1},
      {1, CloudVariables::Coins, prices.headStartPrice, &UtilsSingleton::notEnoughCoinsPopup,
       CloudVariables::Headstarts, 1},
      {2, CloudVariables::Coins, prices.shieldPrice, &UtilsSingleton::notEnoughCoinsPopup, CloudVariables::Shields, 1},
      {3, CloudVariables::Gems, 10, &UtilsSingleton::notEnoughGemsPopup, CloudVariables::Coins, 100},
      {4, CloudVariables::Gems, 50, &UtilsSingleton::notEnoughGemsPopup, CloudVariables::Coins, 600},
      {5, CloudVariables::Gems, 100, &UtilsSingleton::notEnoughGemsPopup, CloudVariables::Coins, 1300},
  };
  for (const Case& c : cases) {
    for (bool enough : {false, true}) {
      // Everything is reset on each round because Coins is the payment in some cases and the gain
      // in others; what one round leaves would distort the next.
      CloudVariables::Coins.set(0);
      CloudVariables::Gems.set(0);
      CloudVariables::Magnets.set(0);
      CloudVariables::Headstarts.set(0);
      CloudVariables::Shields.set(0);
      (utils->*c.popup)->setActive(false);
      // Tests both sides of the limit: for item 3, 9 gems must be refused and stay at 9, while 10
      // must be accepted and leave 0.
      c.paidIn.set(enough ? c.price : c.price - 1);
      // The click of the previous round closed the question, so it is opened again before an item
      // is bound.
      ask->gameObject().setActive(true);
      ask->SetPurchase(c.item);
      yes->invokeClick();
      EXPECT_FALSE(ask->gameObject().activeSelf()) << "item " << c.item << ": the question closes";
      EXPECT_EQ((utils->*c.popup)->activeSelf(), !enough) << "item " << c.item;
      EXPECT_EQ(c.paidIn.get(), enough ? 0 : c.price - 1) << "item " << c.item;
      // After a refusal the gained currency still holds its reset value of 0. If it were also the
      // currency paid in, it would hold the untouched price - 1 instead.
      EXPECT_EQ(c.gained.get(), enough ? c.amount : (&c.gained == &c.paidIn ? c.price - 1 : 0)) << "item " << c.item;
    }
  }
}

TEST_F(StoreFront, TheQuestionIsBoundToOneItemOnly) {
  buildPopup();
  CloudVariables::Gems.set(1000);
  ask->SetPurchase(3);
  // Has to replace the first binding. If both stayed attached, one click would give 100 + 1300 =
  // 1400 coins and leave 890 gems, not 1300 and 900.
  ask->SetPurchase(5);
  yes->invokeClick();
  EXPECT_EQ(CloudVariables::Coins.get(), 1300) << "the last item chosen, once";
  EXPECT_EQ(CloudVariables::Gems.get(), 900);
  // One past the last item. The binding to item 5 must go as well, or the next click would buy it
  // a second time.
  ask->SetPurchase(6);
  yes->invokeClick();
  EXPECT_EQ(CloudVariables::Gems.get(), 900) << "no item 6: unbound";
  EXPECT_EQ(yes->onClick().listenerCount(), 0);
}

TEST_F(StoreFront, BuyingAPowerUpFromTheInRunPopupResumesTheGame) {
  buildPopup();
  // Exactly one shield's worth, so the purchase succeeds with nothing to spare.
  CloudVariables::Coins.set(prices.shieldPrice);
  utils->RemoveShield();  // none in stock: the game stops on the popup
  ASSERT_TRUE(utils->notEnoughShields->activeSelf());
  // Confirms that the game really stands still, without which the check for a time scale of 1
  // below would prove nothing.
  ASSERT_FLOAT_EQ(Time::timeScale(), 0);
  ask->SetPurchase(2);
  yes->invokeClick();
  EXPECT_FALSE(utils->notEnoughShields->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(CloudVariables::Shields.get(), 1);
  EXPECT_EQ(utils->shieldText->text(), "1");
  // The purchase must also ask for a save, not just change the balance in memory.
  EXPECT_TRUE(cloud.savePending());
}

TEST_F(StoreFront, TheOwnedLineFollowsTheStockAndTheLanguage) {
  StringTable strings = StringTable::load(dataDirectory());
  // Lends the label code a table that lives on this test's stack; it is taken back at the end of
  // the test.
  Strings::use(&strings);
  GameObject& card = engine.createObject("Magnet");
  card.setActive(false);
  PowerUpStock& owned = card.addComponent<PowerUpStock>();
  // Points at the live variable, so the line can follow the stock without being told of a
  // purchase.
  owned.stock = &CloudVariables::Magnets;
  owned.label = label("Owned", &card);
  CloudVariables::Magnets.set(2);
  card.setActive(true);
  EXPECT_EQ(owned.label->text(), "Owned: 2");
  buildPopup();
  CloudVariables::Coins.set(prices.magnetPrice);
  ask->SetPurchase(0);
  yes->invokeClick();
  // The label is read after a frame, which gives the component a chance to notice the new stock.
  frames(1);
  EXPECT_EQ(owned.label->text(), "Owned: 3");
  // Only the language changes here while the stock stays at 3, so the new text shows that the
  // label watches both.
  Localization::setLanguageIndex(6);
  frames(1);
  EXPECT_EQ(owned.label->text(), "Im Besitz: 3");
  // The language and the table in use are global. Both are put back so that later tests start
  // clean and no pointer to the local table outlives it.
  Localization::setLanguageIndex(-1);
  Strings::use(nullptr);
}

TEST_F(StoreFront, PriceLabelsShowTheTableWhenTheStoreOpens) {
  GameObject& screen = engine.createObject("StoreCanvas");
  // Kept inactive until the prices and labels are bound, since the texts are written on
  // activation.
  screen.setActive(false);
  StoreCanvas& canvas = screen.addComponent<StoreCanvas>();
  canvas.magnetPrice = prices.magnetPrice;
  canvas.headStartPrice = prices.headStartPrice;
  canvas.shieldPrice = prices.shieldPrice;
  canvas.magnetPriceText = label("Magnet", &screen);
  canvas.headstartPriceText = label("HeadStart", &screen);
  canvas.shieldPriceText = label("Shield", &screen);
  screen.setActive(true);
  EXPECT_EQ(canvas.magnetPriceText->text(), std::to_string(prices.magnetPrice));
  EXPECT_EQ(canvas.headstartPriceText->text(), std::to_string(prices.headStartPrice));
  EXPECT_EQ(canvas.shieldPriceText->text(), std::to_string(prices.shieldPrice));
  // The activated canvas also makes itself reachable through the static handle.
  EXPECT_EQ(StoreCanvas::storeCanvas.get(), &canvas);
}

TEST_F(StoreFront, EveryChangeOfCurrencyRefreshesAllTenLabels) {
  // Pointers to the handles let the loops below first bind new labels and then read them back: 4
  // for coins, 4 for gems and 2 for candies.
  Handle<Text>* coins[] = {&values->shopCoins, &values->skinsCoins, &values->menuCoins, &values->campaignCoins};
  Handle<Text>* gems[] = {&values->shopGems, &values->skinsGems, &values->menuGems, &values->campaignGems};
  Handle<Text>* candies[] = {&values->menuCandies, &values->skinsCandies};
  for (auto* l : coins) *l = label("CoinsLabel");
  for (auto* l : gems) *l = label("GemsLabel");
  for (auto* l : candies) *l = label("CandiesLabel");
  // No refresh is called by hand anywhere in this test, so the labels can only follow because
  // utils passes each change on.
  utils->AddCoins(75);
  for (auto* l : coins) EXPECT_EQ((*l)->text(), "75");
  utils->AddGems(12);
  for (auto* l : gems) EXPECT_EQ((*l)->text(), "12");
  utils->AddCandies(9);
  for (auto* l : candies) EXPECT_EQ((*l)->text(), "9");
  // The sums differ from the earlier texts, so a stale label would show: 75 - 70 = 5, 12 - 2 = 10
  // and 9 - 4 = 5.
  ASSERT_TRUE(utils->RemoveCoins(70));
  ASSERT_TRUE(utils->RemoveGems(2));
  ASSERT_TRUE(utils->RemoveCandies(4));
  for (auto* l : coins) EXPECT_EQ((*l)->text(), "5");
  for (auto* l : gems) EXPECT_EQ((*l)->text(), "10");
  for (auto* l : candies) EXPECT_EQ((*l)->text(), "5");
}

TEST_F(StoreFront, CandyLabelsOfTheirOwnShowTheBalanceWhenShownAndOnEveryCandyChange) {
  CloudVariables::Candies.set(4);
  GameObject& screen = engine.createObject("EventMenu");
  screen.setActive(false);
  GameObject& own = engine.createObject("Candies", &screen);
  Text& ownLabel = own.addComponent<Text>();
  // Gets no label assigned and has to find the text on its own object; the second one below is
  // given its text explicitly.
  own.addComponent<CandiesValueRefresh>();
  GameObject& other = engine.createObject("Vault", &screen);
  Text& otherLabel = other.addComponent<Text>();
  other.addComponent<CandiesValueRefresh>().candiesText = otherLabel;
  screen.setActive(true);
  EXPECT_EQ(ownLabel.text(), "4");
  EXPECT_EQ(otherLabel.text(), "4");
  // The balance goes from 4 to 13, then down to 3, and to 8 while the screen is hidden. The label
  // stays at 3 until it is shown again.
  utils->AddCandies(9);
  EXPECT_EQ(ownLabel.text(), "13");
  ASSERT_TRUE(utils->RemoveCandies(10));
  EXPECT_EQ(otherLabel.text(), "3");
  // A hidden one catches up when shown again.
  screen.setActive(false);
  utils->AddCandies(5);
  EXPECT_EQ(ownLabel.text(), "3");
  screen.setActive(true);
  EXPECT_EQ(ownLabel.text(), "8");
  // The menu's candy counter is up exactly while the event runs.
  GameObject& box = engine.createObject("MenuCandies");
  // Starts in the opposite state, so RefreshValues() has to switch it whether or not the event is
  // running on the day of the test.
  box.setActive(!TimeManager::IsInHalloweenEvent());
  values->menuCandiesBox = box;
  values->RefreshValues();
  EXPECT_EQ(box.activeSelf(), TimeManager::IsInHalloweenEvent());
}

TEST_F(StoreFront, TheEventShortcutsPressTheirWayInOrderAndStopAtAMissingStep) {
  struct Case {
    const char* name;
    bool back, entry, tab, eventTab;
    std::string pressed;
  };
  // The first step is optional: without a back button the route simply begins at the entry. A
  // missing tab ends the route, so the event button is not pressed even though it exists.
  const Case cases[] = {
      {"whole way", true, true, true, true, "back,entry,tab,event"},
      {"from the main menu", false, true, true, true, "entry,tab,event"},
      {"no page tab", true, true, false, true, "back,entry"},
  };
  std::string pressed;  // outlives every button made below
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pressed.clear();
    // Gives an empty handle for a step that is absent, and otherwise a button that appends its
    // name when pressed.
    auto button = [&](const char* name, bool present) -> Handle<Button> {
      if (!present) return {};
      Button& b = engine.createObject(name).addComponent<Button>();
      // Takes name by value, because the parameter is gone by the time of the click, and pressed
      // by reference so that all buttons write to one record. The comma is added only after the
      // first name.
      b.onClick().addListener([&pressed, name] { pressed += (pressed.empty() ? "" : ",") + std::string(name); });
      return b;
    };
    HalloweenSkins& fish = engine.createObject("ToFish").addComponent<HalloweenSkins>();
    fish.halloweenBack = button("back", c.back);
    fish.skinsButton = button("entry", c.entry);
    fish.skinsButton2 = button("tab", c.tab);
    fish.skinsButtonHalloweenSpecific = button("event", c.eventTab);
    fish.HalloweenSkinsClick();
    EXPECT_EQ(pressed, c.pressed);
    // The second shortcut presses the same four buttons, so the record of the first one has to be
    // emptied.
    pressed.clear();
    HalloweenTrails& trails = engine.createObject("ToTrails").addComponent<HalloweenTrails>();
    trails.halloweenBack = fish.halloweenBack;
    trails.skinsButton = fish.skinsButton;
    trails.trailsButton = fish.skinsButton2;
    trails.eventTrailsSpecific = fish.skinsButtonHalloweenSpecific;
    trails.HalloweenSkinsClick();
    EXPECT_EQ(pressed, c.pressed);
  }
}

TEST_F(StoreFront, TabsRefreshTheCountersAndScrollToTheirPart) {
  // Set directly, without utils, so no refresh has happened yet; the 44 on the label has to come
  // from opening the screen.
  CloudVariables::Gems.set(44);
  values->shopGems = label("ShopGems");
  GameObject& screen = engine.createObject("Store");
  screen.setActive(false);
  SetUpStoreTabs& tabs = screen.addComponent<SetUpStoreTabs>();
  Scrollbar& bar = engine.createObject("Bar", &screen).addComponent<Scrollbar>();
  // Starts at the far end, so that a scroll under way can be told from one that never began.
  bar.setValue(1);
  tabs.scrollBar = bar;
  screen.setActive(true);
  EXPECT_EQ(values->shopGems->text(), "44");
  tabs.SetGems();
  seconds(0.5);
  EXPECT_NE(bar.value(), 1.0f) << "on its way";
  // Together with the first half second this makes 1.1 s, by which time the scroll must have
  // arrived.
  seconds(0.6);
  EXPECT_NEAR(bar.value(), SetUpStoreTabs::kGemsValue, 1e-5);
  tabs.SetCoins();
  seconds(1.1);
  EXPECT_NEAR(bar.value(), SetUpStoreTabs::kCoinsValue, 1e-5);
}

TEST_F(StoreFront, BuyButtonsAreOffDuringARun) {
  PlayerController& pc = engine.createObject("Player").addComponent<PlayerController>();
  for (bool started : {true, false}) {
    // Set before the holder is activated, and a new holder is made for each round, because the
    // component looks at the run when it wakes.
    pc.started = started;
    GameObject& holder = engine.createObject("BuyHolder");
    holder.setActive(false);
    Button& b = holder.addComponent<Button>();
    holder.addComponent<DisableBuyDependingOnState>().buy = b;
    holder.setActive(true);
    EXPECT_EQ(b.interactable(), !started);
  }
}

TEST_F(StoreFront, TheCoinLabelCountsUpToTheRunsCoinsInWholeNumbers) {
  PlayerController& pc = engine.createObject("Player").addComponent<PlayerController>();
  // The target has to be known before the label is activated, as the count starts there.
  pc.currentLevelCoins = 137;
  GameObject& g = engine.createObject("CoinsGathered");
  g.setActive(false);
  Text& t = g.addComponent<Text>();
  // A leftover text, so the "0" below proves that the count resets the label when it starts.
  t.setText("999");
  g.addComponent<CoinsValue>();
  g.setActive(true);
  EXPECT_EQ(t.text(), "0");
  seconds(1.5);
  const int halfway = std::stoi(t.text());
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 137);
  // std::stoi stops at the first character that is not a digit: "68.5" would give 68, and
  // comparing it with the full text would fail.
  EXPECT_EQ(t.text(), std::to_string(halfway)) << "a plain integer";
  // By 3.1 s in total the count has ended and must show exactly 137.
  seconds(1.6);
  EXPECT_EQ(t.text(), "137");
}

TEST_F(StoreFront, APriceTableWithABadValueNamesItsPath) {
  struct Case {
    const char* text;
    const char* path;
  };
  // In order: a missing price, a price of 0, a number written as text, a missing section, and text
  // cut off in the middle. The last one fails before any value is reached, so its path is empty.
  const Case cases[] = {{R"({"powerups":{"magnet":250,"headStart":400}})", "/powerups/shield"},
                        {R"({"powerups":{"magnet":0,"headStart":400,"shield":300}})", "/powerups/magnet"},
                        {R"({"powerups":{"magnet":250,"headStart":"400","shield":300}})", "/powerups/headStart"},
                        {R"({"prices":{}})", "/powerups"},
                        {R"({"powerups":)", ""}};
  for (const Case& c : cases) {
    try {
      StoreTable::parse(c.text, "store.json");
      // Reached only when parse() returns without throwing, which would mean a bad table had been
      // accepted.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << c.text;
      EXPECT_EQ(e.file(), "store.json");
    }
  }
  // A price of 1 is accepted where 0 was refused above. The three values differ, so two fields
  // read the wrong way round would be noticed.
  const StoreTable ok = StoreTable::parse(R"({"powerups":{"magnet":1,"headStart":2,"shield":3}})", "store.json");
  EXPECT_EQ(ok.magnetPrice, 1);
  EXPECT_EQ(ok.headStartPrice, 2);
  EXPECT_EQ(ok.shieldPrice, 3);
}

}  // namespace
}  // namespace marevo::test
