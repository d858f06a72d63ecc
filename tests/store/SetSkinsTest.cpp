// The skins store: browsing the row (swipes, tabs, the switch guard), the featured legendary skin
// and its badge, the buy and select panel by currency, purchases, ownership and the fish
// achievements.
#include <cmath>

#include "StoreFixture.h"
#include "frontend/StringTable.h"
#include "platform/render/Renderer.h"
#include "platform/services/Localization.h"
#include "world/hazards/CheckTurtle.h"
#include "world/player/SwipeMechanic.h"

namespace marevo::test {
namespace {

// Builds the skins store on the shared fixture, operates it through the same calls its tabs,
// swipes and buttons use, and reads back the row, the panel, the balances and the owned skins.
// Most tests call buildStore() first, and catalogue edits have to come before it. A change of skin
// moves currentFishInt at once but holds the switching flag for 0.3 s, during which further
// presses are dropped, so tests settle between moves. Ownership is a comma-separated list in the
// cloud variables, and gaining a skin also feeds the achievements and marks a save as pending.
class SkinsStore : public StoreFixture {};

TEST_F(SkinsStore, CreationListsTheSoldSkinsOfEachRarityAndOffersSkinZero) {
  buildStore();
  // One list for each sold rarity, built from the catalogue itself, so that the test survives new
  // skins. Event skins have no list here.
  std::vector<int> expected[5];
  const char* rarities[] = {"common", "uncommon", "rare", "epic", "legendary"};
  for (const SkinEntry& s : catalogue.skins) {
    // A skin with a requirement text is earned, not sold, and must stay out of the lists.
    if (!s.requirements[0].empty()) continue;
    for (int k = 0; k < 5; ++k)
      if (s.rarity == rarities[k]) expected[k].push_back(s.number);
  }
  EXPECT_EQ(store->commonSkins, expected[0]);
  EXPECT_EQ(store->uncommonSkins, expected[1]);
  EXPECT_EQ(store->rareSkins, expected[2]);
  EXPECT_EQ(store->epicSkins, expected[3]);
  EXPECT_EQ(store->legendarySkins, expected[4]);
  // Skin 0 is in front at the start and already owned, so the panel offers selecting it instead of
  // buying.
  EXPECT_TRUE(select->gameObject().activeSelf());
  EXPECT_FALSE(buy->gameObject().activeSelf());
}

TEST_F(SkinsStore, SwipesMoveOneSkinAndStopAtTheEndsOfTheRow) {
  buildStore();
  const int last = static_cast<int>(store->fishes.size()) - 1;
  store->LeftSwipeClick();
  EXPECT_EQ(store->currentFishInt, 0);
  EXPECT_FALSE(store->switching) << "nothing to the left of skin 0";

  store->RightSwipeClick();
  EXPECT_EQ(store->currentFishInt, 1);
  EXPECT_TRUE(store->switching);
  settle();
  EXPECT_FALSE(store->switching);
  // The whole row shifts left by one spacing for each skin, so skin n is in front at -kSpacing *
  // n.
  EXPECT_NEAR(rowX(), -SetSkins::kSpacing * 1, 1e-4);
  // The front model stands at full size and depth 0; the one that left the front shrinks and moves
  // back.
  EXPECT_NEAR(modelAt(1).localScale().x, 1, 1e-4);
  EXPECT_NEAR(modelAt(1).localPosition().z, 0, 1e-4);
  EXPECT_NEAR(modelAt(0).localScale().x, SetSkins::kBackScale, 1e-4);
  EXPECT_NEAR(modelAt(0).localPosition().z, SetSkins::kBackDepth, 1e-4);
  // Only the model in front turns; the previous one must have its rotation switched off.
  EXPECT_TRUE(modelAt(1).gameObject().getComponent<RotatePlayerSkins>()->enabled());
  EXPECT_FALSE(modelAt(0).gameObject().getComponent<RotatePlayerSkins>()->enabled());
  EXPECT_EQ(store->selectedSkin.get(), &modelAt(1).gameObject());

  // Jumps to the event skins first, so that only the few places after 35 need a swipe each.
  store->EventSkins();
  settle();
  // n only counts the swipes still needed; its start value is read once, before the first of them.
  for (int n = store->currentFishInt; n < last; ++n) {
    store->RightSwipeClick();
    settle();
  }
  ASSERT_EQ(store->currentFishInt, last);
  const float atEnd = rowX();
  store->RightSwipeClick();
  EXPECT_EQ(store->currentFishInt, last);
  EXPECT_FALSE(store->switching) << "nothing to the right of the last skin";
  EXPECT_NEAR(rowX(), atEnd, 1e-5);
  // The tolerance is wider than for one step, since the offset is many spacings long.
  EXPECT_NEAR(rowX(), -SetSkins::kSpacing * last, 1e-3);
}

TEST_F(SkinsStore, PressesDuringAChangeAreIgnored) {
  buildStore();
  store->RightSwipeClick();
  seconds(0.2);  // still within the 0.3 s of the change
  store->RightSwipeClick();
  store->RareSkins();
  store->LeftSwipeClick();
  EXPECT_EQ(store->currentFishInt, 1);
  // Together with the 0.2 s above this makes 0.35 s, just past the end of the change.
  seconds(0.15);
  EXPECT_FALSE(store->switching);
  // The same call that was dropped during the change now works, so it was the guard that stopped
  // it.
  store->RareSkins();
  EXPECT_EQ(store->currentFishInt, SetSkins::kFirstRare);
  settle();
  EXPECT_NEAR(rowX(), -SetSkins::kSpacing * SetSkins::kFirstRare, 1e-4) << "tabs jump to the absolute place";
}

TEST_F(SkinsStore, TabsJumpToTheFirstSkinOfTheirRarity) {
  buildStore();
  // Marks the featured skin as seen; otherwise the legendary tab would go to it instead of skin
  // 28.
  PrefKeys::turtleSkinChecked.set(1);
  struct Case {
    // Lambdas without captures convert to plain function pointers, so the table needs no
    // std::function.
    void (*op)(SetSkins&);
    int target;
    const char* rarity;
  };
  const Case cases[] = {{[](SetSkins& s) { s.UncommonSkins(); }, 7, "uncommon"},
                        {[](SetSkins& s) { s.RareSkins(); }, 13, "rare"},
                        {[](SetSkins& s) { s.EpicSkins(); }, 22, "epic"},
                        {[](SetSkins& s) { s.LegendarySkins(); }, 28, "legendary"},
                        {[](SetSkins& s) { s.EventSkins(); }, 35, "eventSkin"},
                        {[](SetSkins& s) { s.CommonSkins(); }, 0, "common"}};
  for (const Case& c : cases) {
    c.op(*store);
    store->CheckButtonsRarity();
    settle();
    EXPECT_EQ(store->currentFishInt, c.target);
    EXPECT_EQ(entry(c.target).GetRarity(), c.rarity);
    for (size_t k = 0; k < tabs.size(); ++k) {
      // The expected tab comes from the catalogue's rarity, and the order of names must match the
      // order of the fixture's tabs.
      const bool front = catalogue.skins[static_cast<size_t>(c.target)].rarity ==
                         std::vector<std::string>{"common", "uncommon", "rare", "epic", "legendary", "eventSkin"}[k];
      // The front skin's tab is opaque at 255 and each other tab is dimmed to 140.
      EXPECT_EQ(tabAlpha(*tabs[k]), front ? 255 : 140) << "tab " << k << " with skin " << c.target;
    }
  }
}

TEST_F(SkinsStore, TheLegendaryTabShowsTheFeaturedSkinOnceThenTheFirstLegendary) {
  buildStore();
  // Switched on by hand, so that the check below sees it being switched off.
  badge->setActive(true);
  store->LegendarySkins();
  EXPECT_EQ(store->currentFishInt, SetSkins::kFeaturedLegendary);
  // The visit counts as seen as soon as the change starts, before the row has settled.
  EXPECT_EQ(PrefKeys::turtleSkinChecked.get(), 1);
  EXPECT_FALSE(badge->activeSelf());
  settle();
  store->CommonSkins();
  settle();
  store->LegendarySkins();
  EXPECT_EQ(store->currentFishInt, SetSkins::kFirstLegendary);
}

TEST_F(SkinsStore, TheFeaturedSkinInFrontSendsTheLegendaryTabToTheFirstLegendary) {
  buildStore();
  store->EpicSkins();
  settle();
  // Runs from 22 to 32, which is eleven swipes, and ends on 33, right before the featured skin.
  for (int n = SetSkins::kFirstEpic; n < SetSkins::kFeaturedLegendary - 1; ++n) {
    store->RightSwipeClick();
    settle();
  }
  ASSERT_EQ(store->currentFishInt, SetSkins::kFeaturedLegendary - 1);
  // Passing the epic and the earlier legendary skins must not count as having seen the featured
  // one.
  EXPECT_NE(PrefKeys::turtleSkinChecked.get(), 1) << "not seen yet";
  badge->setActive(true);
  store->RightSwipeClick();  // 33 -> 34: seen
  EXPECT_EQ(PrefKeys::turtleSkinChecked.get(), 1);
  EXPECT_FALSE(badge->activeSelf());
  settle();
  // Clears the flag again, so that only the featured skin being in front can send the tab to 28.
  PrefKeys::turtleSkinChecked.set(0);
  store->LegendarySkins();  // 34 in front already
  EXPECT_EQ(store->currentFishInt, SetSkins::kFirstLegendary);
}

TEST_F(SkinsStore, SwipingLeftFromTheFirstEventSkinOntoTheFeaturedOneKeepsTheBadge) {
  buildStore();
  // Places the row at skin 35 directly, without a running change, so the swipe below is accepted
  // at once.
  store->layOutRow(SetSkins::kFirstEvent);
  PrefKeys::turtleSkinChecked.set(0);
  badge->setActive(true);
  store->LeftSwipeClick();
  EXPECT_EQ(store->currentFishInt, SetSkins::kFeaturedLegendary);
  // Skin 34 counts as seen when a right swipe or the legendary tab leads to it, but not when a
  // left swipe does.
  EXPECT_NE(PrefKeys::turtleSkinChecked.get(), 1);
  EXPECT_TRUE(badge->activeSelf());
}

TEST_F(SkinsStore, TheBadgeShowsExactlyUntilTheFeaturedSkinIsSeen) {
  for (int seen : {0, 1}) {
    PrefKeys::turtleSkinChecked.set(seen);
    GameObject& button = engine.createObject("SkinsButton");
    // Kept inactive until the component has its effect, so that its start-up code does not run
    // with the handle unset.
    button.setActive(false);
    GameObject& effect = engine.createObject("Badge", &button);
    button.addComponent<CheckTurtle>().effect = effect;
    button.setActive(true);
    EXPECT_EQ(effect.activeSelf(), seen != 1);
  }
}

TEST_F(SkinsStore, ASkinOfFiveHundredCoinsWithFourHundredNinetyNine) {
  // Fixes the price before the store is built, so that the test does not depend on the shipped
  // table.
  catalogue.skins[1].coinsPrice = 500;
  buildStore();
  // One coin short of the price: the purchase must open the popup and leave balance, ownership and
  // achievements untouched.
  CloudVariables::Coins.set(499);
  store->RightSwipeClick();
  settle();
  ASSERT_TRUE(buy->gameObject().activeSelf());
  EXPECT_EQ(coinsPrice->text(), "500");
  buy->invokeClick();
  EXPECT_TRUE(utils->notEnoughCoinsPopup->activeSelf());
  EXPECT_FALSE(SetSkins::CheckIfPlayerHasSkin(1));
  EXPECT_EQ(CloudVariables::Coins.get(), 499);
  EXPECT_EQ(CloudVariables::FishSkins.get(), "0");
  EXPECT_EQ(games.progress("fish1"), 0);

  // Closed by hand, so that a popup seen after the second click could only come from that click.
  utils->notEnoughCoinsPopup->setActive(false);
  CloudVariables::Coins.set(500);
  buy->invokeClick();
  EXPECT_FALSE(utils->notEnoughCoinsPopup->activeSelf());
  EXPECT_TRUE(SetSkins::CheckIfPlayerHasSkin(1));
  // A balance equal to the price is enough: 500 - 500 leaves 0.
  EXPECT_EQ(CloudVariables::Coins.get(), 0);
  EXPECT_EQ(CloudVariables::FishSkins.get(), "0,1");
  EXPECT_FALSE(buy->gameObject().activeSelf());
  EXPECT_TRUE(select->gameObject().activeSelf());
  EXPECT_EQ(entry(1).skinnedMesh->sharedMaterial(), normal);
  EXPECT_DOUBLE_EQ(games.progress("fish1"), 100);
  // One gained skin of five gives 20; skin 0, owned from the start, is not counted.
  EXPECT_DOUBLE_EQ(games.progress("fish5"), 20);
  EXPECT_TRUE(cloud.savePending());
}

TEST_F(SkinsStore, ThePanelFollowsTheCurrencyOrTheRequirement) {
  buildStore();
  Localization::setLanguageIndex(2);
  struct Case {
    const char* name;
    int skin;
    bool buyShown, coinsShown, gemsShown, noteShown, requirementShown;
  };
  // Finds the first catalogue skin that fits, so the cases follow the table. Skin 0 is left out
  // because it is owned, and -1 makes the ASSERT_GT below fail.
  auto first = [&](auto pred) {
    for (const SkinEntry& s : catalogue.skins)
      if (s.number > 0 && pred(s)) return s.number;
    return -1;
  };
  const int coinSkin = first([](const SkinEntry& s) { return s.coinsPrice > 0; });
  const int gemSkin = first([](const SkinEntry& s) { return s.gemsPrice > 0; });
  const int candySkin = first([](const SkinEntry& s) { return s.candyPrice > 0; });
  const int reqSkin = first([](const SkinEntry& s) { return !s.requirements[0].empty(); });
  const Case cases[] = {{"coins", coinSkin, true, true, false, false, false},
                        {"gems", gemSkin, true, false, true, false, false},
                        {"candies", candySkin, false, false, false, true, false},
                        {"requirement", reqSkin, false, false, false, false, true}};
  // The cases share one panel and run in a row, so each call must also hide what the previous one
  // showed.
  for (const Case& c : cases) {
    ASSERT_GT(c.skin, 0) << c.name;
    store->SetBuyButton(entry(c.skin));
    EXPECT_EQ(buy->gameObject().activeSelf(), c.buyShown) << c.name;
    EXPECT_EQ(coinsPrice->gameObject().activeSelf(), c.coinsShown) << c.name;
    EXPECT_EQ(gemsPrice->gameObject().activeSelf(), c.gemsShown) << c.name;
    EXPECT_FALSE(candyPrice->gameObject().activeSelf()) << c.name;
    // Without the event argument a candy skin shows the note in place of its price and buy button.
    EXPECT_EQ(halloweenNote->activeSelf(), c.noteShown) << c.name;
    EXPECT_EQ(requirement->gameObject().activeSelf(), c.requirementShown) << c.name;
    EXPECT_FALSE(select->gameObject().activeSelf()) << c.name;
    EXPECT_EQ(store->lastFishButtonClicked.get(), &entry(c.skin)) << c.name;
  }
  EXPECT_EQ(gemsPrice->text(), std::to_string(catalogue.skins[static_cast<size_t>(gemSkin)].gemsPrice));
  EXPECT_EQ(requirement->text(), catalogue.skins[static_cast<size_t>(reqSkin)].requirements[2]) << "in Spanish";
  // A skin that is not sold stays unowned even when its buy action is called.
  CloudVariables::Coins.set(100000);
  CloudVariables::Candies.set(100000);
  // With both balances this high, lack of money cannot be what stops the purchase.
  store->BuySkin(entry(reqSkin));
  EXPECT_FALSE(SetSkins::CheckIfPlayerHasSkin(reqSkin));
  Localization::setLanguageIndex(-1);
}

TEST_F(SkinsStore, CandySkinsAreSoldForCandiesOnlyWhileTheEventRuns) {
  buildStore();
  std::vector<int> candySkins;
  int coinSkin = -1;
  for (const SkinEntry& s : catalogue.skins) {
    // Takes skins that cost candies only and have no requirement, so that no other rule decides
    // the panel.
    if (s.candyPrice > 0 && s.coinsPrice <= 0 && s.gemsPrice <= 0 && s.requirements[0].empty())
      candySkins.push_back(s.number);
    if (coinSkin < 0 && s.coinsPrice > 0) coinSkin = s.number;
  }
  ASSERT_FALSE(candySkins.empty());
  for (int n : candySkins) {
    EXPECT_EQ(entry(n).GetRarity(), "eventSkin") << "skin " << n << " is the event's";
    for (const bool eventOn : {false, true}) {
      SCOPED_TRACE("skin " + std::to_string(n) + (eventOn ? " in the event" : " out of it"));
      // The event state is passed in, so the test does not depend on the calendar. False comes
      // first, so the second round must also take the note away.
      store->SetBuyButton(entry(n), eventOn);
      EXPECT_EQ(buy->gameObject().activeSelf(), eventOn);
      EXPECT_EQ(candyPrice->gameObject().activeSelf(), eventOn);
      EXPECT_EQ(halloweenNote->activeSelf(), !eventOn);
      EXPECT_FALSE(coinsPrice->gameObject().activeSelf());
      EXPECT_FALSE(gemsPrice->gameObject().activeSelf());
    }
    EXPECT_EQ(candyPrice->text(), std::to_string(catalogue.skins[static_cast<size_t>(n)].candyPrice));
  }
  // The event changes nothing for a coin skin.
  store->SetBuyButton(entry(coinSkin), true);
  EXPECT_TRUE(coinsPrice->gameObject().activeSelf());
  EXPECT_FALSE(candyPrice->gameObject().activeSelf());
  EXPECT_FALSE(halloweenNote->activeSelf());

  // Bought with the panel's own button: the candies go, the fish is owned, the select panel is up.
  const int n = candySkins.front();
  // Three candies above the price, so the 3 left over shows that exactly the price was taken.
  CloudVariables::Candies.set(catalogue.skins[static_cast<size_t>(n)].candyPrice + 3);
  // Shows the panel for this skin first, as the click buys the skin the panel was last set to.
  store->SetBuyButton(entry(n), true);
  buy->invokeClick();
  EXPECT_TRUE(SetSkins::CheckIfPlayerHasSkin(n));
  EXPECT_EQ(CloudVariables::Candies.get(), 3);
  EXPECT_TRUE(select->gameObject().activeSelf());
  EXPECT_FALSE(buy->gameObject().activeSelf());
  EXPECT_FALSE(halloweenNote->activeSelf());
  EXPECT_EQ(entry(n).skinnedMesh->sharedMaterial(), normal) << "owned look";
}

TEST_F(SkinsStore, GemAndCandySkinsArePaidInTheirCurrency) {
  buildStore();
  struct Case {
    int skin;
    const CloudCurrency& currency;
    int price;
    // A pointer to member, so that each case can name which popup of the singleton belongs to its
    // currency.
    Handle<GameObject> UtilsSingleton::*popup;
  };
  const Case cases[] = {
      {14, CloudVariables::Gems, catalogue.skins[14].gemsPrice, &UtilsSingleton::notEnoughGemsPopup},
      {35, CloudVariables::Candies, catalogue.skins[35].candyPrice, &UtilsSingleton::notEnoughCandiesPopup}};
  for (const Case& c : cases) {
    ASSERT_GT(c.price, 0);
    // One below the price is refused; price + 7 afterwards must leave 7, whatever the catalogue
    // charges.
    c.currency.set(c.price - 1);
    store->BuySkin(entry(c.skin));
    EXPECT_TRUE((utils->*c.popup)->activeSelf());
    EXPECT_FALSE(SetSkins::CheckIfPlayerHasSkin(c.skin));
    c.currency.set(c.price + 7);
    store->BuySkin(entry(c.skin));
    EXPECT_TRUE(SetSkins::CheckIfPlayerHasSkin(c.skin));
    EXPECT_EQ(c.currency.get(), 7);
  }
}

TEST_F(SkinsStore, GainsAreKeptOnceAndCountedForTheAchievements) {
  buildStore();
  // Given without payment, so only ownership and the achievement counts are at work here.
  for (int n : {3, 9, 14, 20, 24}) store->GivePlayerSkin(n);
  EXPECT_EQ(CloudVariables::FishSkins.get(), "0,3,9,14,20,24");
  EXPECT_DOUBLE_EQ(games.progress("fish5"), 100) << "the sixth skin completes five";
  EXPECT_DOUBLE_EQ(games.progress("fish10"), 50);
  // The same five gains count towards each goal: 5 of 10 is 50, 5 of 30 about 16.7. Skin 0 stays
  // out of the count.
  EXPECT_DOUBLE_EQ(games.progress("fish30"), 100.0 * 5 / 30);
  // Clears the pending save of the first gains, so that the one seen below belongs to the repeated
  // gain.
  cloud.flush();
  ASSERT_FALSE(cloud.savePending());
  store->GivePlayerSkin(9);
  EXPECT_EQ(CloudVariables::FishSkins.get(), "0,3,9,14,20,24") << "a skin already owned is not added twice";
  EXPECT_TRUE(cloud.savePending()) << "still saved";
}

TEST_F(SkinsStore, OwnedModelsLookNormalAndTheRestLikeGhosts) {
  buildStore();
  CloudVariables::FishSkins.set("0,5,30");
  // The list was written directly, past the store, so the models have to be told to look again.
  store->CheckPlayerSkins();
  for (int n = 0; n < static_cast<int>(store->fishes.size()); ++n) {
    const bool owned = n == 0 || n == 5 || n == 30;
    EXPECT_EQ(entry(n).skinnedMesh->sharedMaterial(), owned ? normal : ghost) << "skin " << n;
  }
}

TEST_F(SkinsStore, SelectingChoosesTheSkinOnlyWhenOwned) {
  buildStore();
  // Skin 4 is not owned yet, so the choice stays at 0 and the screen stays open.
  store->SelectSkin(entry(4));
  EXPECT_EQ(CloudVariables::SkinChosen.get(), 0) << "not owned";
  EXPECT_TRUE(screen->activeSelf());
  store->GivePlayerSkin(4);
  // Ties the select button to skin 4; the click below then both chooses it and closes the screen.
  store->SetSelectButton(entry(4));
  select->invokeClick();
  EXPECT_EQ(CloudVariables::SkinChosen.get(), 4);
  EXPECT_FALSE(screen->activeSelf());
  store->SelectSkinInt(9);
  EXPECT_EQ(CloudVariables::SkinChosen.get(), 9);
}

TEST_F(SkinsStore, TheRarityEffectStandsBehindTheFrontSpotAndTheStageOnlyWithTheScreen) {
  buildStore();
  store->RareSkins();
  ASSERT_TRUE(store->effect);
  // Each effect is a copy of its rarity's template, recognised by the "(Clone)" ending of its
  // name.
  EXPECT_EQ(store->effect->name(), store->rareEffect->name() + "(Clone)");
  const Vec3 at = store->effect->transform().position();
  EXPECT_NEAR(at.z, stage->transform().position().z + SetSkins::kEffectAhead, 1e-4);
  // A second handle to the old effect, since store->effect is replaced by the next tab.
  Handle<GameObject> first = store->effect;
  settle();
  store->EventSkins();
  EXPECT_EQ(store->effect->name(), store->eventEffect->name() + "(Clone)");
  // The old effect goes away only as a frame passes, so the handle must not be checked before
  // this.
  frames(1);
  EXPECT_FALSE(first) << "the old effect is gone";

  screen->setActive(false);
  // The stage follows the screen's state in the frame update, not in the setActive call itself.
  frames(1);
  EXPECT_FALSE(stage->activeSelf());
  screen->setActive(true);
  frames(1);
  EXPECT_TRUE(stage->activeSelf());
}

TEST_F(SkinsStore, DuplicateValuesAndRequirementLanguage) {
  buildStore();
  // One skin from the start of each rarity, with the coins a duplicate pays; the event skin pays
  // 0.
  const std::pair<int, int> values[] = {{0, 30}, {7, 60}, {13, 100}, {22, 150}, {28, 300}, {35, 0}};
  for (auto [skin, coins] : values) EXPECT_EQ(SetSkins::ReturnDuplicateValue(entry(skin)), coins) << skin;
  std::array<std::string, 7> texts = {"en", "pt", "es", "it", "fr", "ru", "de"};
  for (int language = 0; language < 7; ++language) {
    Localization::setLanguageIndex(language);
    // The order of the texts is the language index itself: 0 gives "en" and 6 gives "de".
    EXPECT_EQ(SetSkins::CorrectRequirement(texts), texts[static_cast<size_t>(language)]);
  }
  // The language is shared static state, so it is set back rather than left at the last one tried.
  Localization::setLanguageIndex(-1);
}

TEST_F(SkinsStore, AFingerSwipeOnTheScreenTurnsThePage) {
  buildStore();
  SwipeMechanic& swipe = screen->addComponent<SwipeMechanic>();
  // The test wires the swipe to the store itself, so the drags below run through both classes.
  swipe.rightSwipeClick = [this] { store->RightSwipeClick(); };
  swipe.leftSwipeClick = [this] { store->LeftSwipeClick(); };
  backend.touchDown(1, {700, 1000});
  frames(1);
  // From 700 to 560 is 140 px to the left, well past the 90 px line.
  backend.touchMove(1, {560, 1000});
  frames(1);
  EXPECT_EQ(store->currentFishInt, 1) << "left past 90 px: the next skin";
  backend.touchMove(1, {540, 1000});
  frames(1);
  EXPECT_EQ(store->currentFishInt, 1) << "the finger held past the line asks again while switching";
  backend.touchUp(1, {540, 1000});
  // Lets the change finish, or the switching guard would drop the second swipe.
  settle();
  backend.touchDown(1, {300, 1000});
  frames(1);
  // 120 px to the right, past the line in the other direction.
  backend.touchMove(1, {420, 1000});
  frames(1);
  EXPECT_EQ(store->currentFishInt, 0) << "right: the previous skin";
}

TEST_F(SkinsStore, EverySkinHasANameAndARarityInTheStringTables) {
  const StringTable strings = StringTable::load(dataDirectory());
  for (const SkinEntry& s : catalogue.skins) {
    EXPECT_TRUE(strings.contains("skins.name." + std::to_string(s.number))) << s.name;
    EXPECT_TRUE(strings.contains("skins." + s.rarity)) << s.rarity;
    const std::string* english = strings.find("skins.name." + std::to_string(s.number), 0);
    // Stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(*english, s.name) << "the catalogue's name is the English one";
  }
}

}  // namespace
}  // namespace marevo::test
