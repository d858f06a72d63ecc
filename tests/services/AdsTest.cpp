// Advertising: every rewarded branch by placement, button flags and open panel; skipped and
// failed advertisements; the allowances and their labels; the interstitial cadence and premium.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "run/ReviveScene.h"
#include "services/RewardedAd.h"
#include "services/RewardedAdRevive.h"

namespace marevo::test {
namespace {

// Says which panel a reward case has open while its advertisement plays, and keys the map that
// buildAds fills. None gets no entry in that map, so panels may be indexed only for a case that
// opened a panel.
enum class Panel { None, Magnets, Shields, Headstarts, Coins, Gems, Revive };

// Five balances read at one moment. Tests take one before and one after an advertisement, so a
// reward paid into the wrong balance fails just as a missing one does. A default-built Stock is
// all zeros, which the tables use for "nothing gained".
struct Stock {
  std::int64_t magnets = 0, shields = 0, headstarts = 0, coins = 0, gems = 0;
  bool operator==(const Stock&) const = default;
};

// Lets a failed comparison print the balances by name; without it GoogleTest would dump the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& o, const Stock& s) {
  return o << "{magnets " << s.magnets << ", shields " << s.shields << ", headstarts " << s.headstarts << ", coins "
           << s.coins << ", gems " << s.gems << "}";
}

// The braces fill Stock by position, so this order must match its fields. A swapped pair would
// still compile and credit the wrong balance.
Stock stock() {
  return {CloudVariables::Magnets.get(), CloudVariables::Shields.get(), CloudVariables::Headstarts.get(),
          CloudVariables::Coins.get(), CloudVariables::Gems.get()};
}

// Tests call buildAds first, since the maps and reviveButton are empty until then. They next set
// counters or open a panel, play an advertisement, and compare balances, panels and allowances
// with what they were.
class Ads : public ReviveScene {
 protected:
  std::map<Panel, GameObject*> panels;
  std::map<std::string, RewardedAd*> buttons;
  RewardedAdRevive* reviveButton = nullptr;

  // Puts all five allowances at 5, the number the later checks count from: a paid reward leaves 4,
  // anything else leaves 5. It runs after the base set-up, so nothing done there can overwrite the
  // values.
  void SetUp() override {
    ReviveScene::SetUp();
    for (AdAllowance a :
         {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts, AdAllowance::Coins, AdAllowance::Gems})
      AdsManager::allowanceKey(a).set(5);
  }

  // The flag is a pointer to a member, so one helper can switch on whichever bool says what the
  // button pays: passing &RewardedAd::shield makes the assignment below set ad.shield.
  RewardedAd& button(const std::string& name, std::string_view placement, bool RewardedAd::*flag) {
    GameObject& g = engine.createObject(name);
    g.addComponent<Button>();
    RewardedAd& ad = g.addComponent<RewardedAd>();
    ad.myPlacementId = std::string(placement);
    ad.*flag = true;
    buttons[name] = &ad;
    return ad;
  }

  // The fill is the network's answer to load requests. It is set before the wait at the end,
  // because the placements load during that wait and must meet the chosen answer.
  void buildAds(AdFill fill = AdFill::Fill) {
    buildRevive();
    ads->fill = fill;
    // Hands one hidden object both to the game's own slot and to the test's map, so opening
    // panels[p] opens the very panel the game looks at. The slot is taken by reference; with a
    // copy the field in utils would stay unset.
    auto panel = [&](Panel p, Handle<GameObject>& slot) {
      GameObject& g = engine.createObject("Panel");
      g.setActive(false);
      slot = g;
      panels[p] = &g;
    };
    panel(Panel::Magnets, utils->notEnoughMagnets);
    panel(Panel::Shields, utils->notEnoughShields);
    panel(Panel::Headstarts, utils->notEnoughHeadstarts);
    panel(Panel::Coins, utils->notEnoughCoinsPopup);
    panel(Panel::Gems, utils->notEnoughGemsPopup);
    panels[Panel::Revive] = revivePanel;
    // Three buttons share the power-up placement and two share the one for coins and gems. The
    // placement alone therefore cannot decide the reward; the panel that is open picks the button
    // that pays.
    button("Magnet", AdPlacements::rewardedPowerup, &RewardedAd::magnet);
    button("Shield", AdPlacements::rewardedPowerup, &RewardedAd::shield);
    button("Headstart", AdPlacements::rewardedPowerup, &RewardedAd::headstart);
    button("Coins", AdPlacements::gemsOrCoinsRewards, &RewardedAd::addCoins);
    button("Gems", AdPlacements::gemsOrCoinsRewards, &RewardedAd::addGems);
    button("Revive", AdPlacements::rewardedVideo, &RewardedAd::revive);
    GameObject& r = engine.createObject("ReviveAd");
    r.addComponent<Button>();
    reviveButton = &r.addComponent<RewardedAdRevive>();
    realSeconds(1.1);  // every placement loads
  }

  // Shows the placement and lets it run to its end (or not), then closes it.
  void watch(std::string_view placement, bool toTheEnd = true) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. It also requires the
    // helper to return void.
    ASSERT_TRUE(ads->isReady(placement)) << placement;
    ads->show(placement);
    ASSERT_TRUE(ads->isShowing());
    // The end of the advertisement must lie between these two times: 5.05 seconds has to pass it
    // and 2 has to fall short. A longer advertisement would turn the reward cases into skipped
    // ones.
    realSeconds(toTheEnd ? 5.05 : 2);
    ads->close();
  }
};

struct RewardCase {
  const char* name;
  std::string_view placement;
  Panel open;
  Stock gained;
  bool revives;
  AdAllowance spent;  // meaningful when something was gained
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardBranches : public Ads, public ::testing::WithParamInterface<RewardCase> {};

// Checks one row from all sides. For PowerupShields the difference must be {0, 2, 0, 0, 0}, the
// shields panel closes, the shields allowance goes from 5 to 4, and the other four stay at 5.
TEST_P(RewardBranches, GrantWhatTheFinishedPlacementAndTheOpenPanelCallFor) {
  const RewardCase c = GetParam();
  buildAds();
  // Both counters must start above zero, or the checks for 0 at the end would pass without any
  // reset.
  gm->gamesPlayedWithoutAd = 2;
  gm->secondsWithoutAd = 50;
  // This panel is reached by playing rather than by setActive: a run starts, a second passes, the
  // player dies with 40 points, and 0.9 real seconds later the panel has to be up.
  if (c.open == Panel::Revive) {
    startRunAt(0);
    runUntil(engine.gameTimeExact() + 1);
    score->score = 40;
    pc->ScoreText->setText("40");
    die();
    realSeconds(0.9);
    ASSERT_TRUE(revivePanel->activeSelf());
  } else if (c.open != Panel::None) {
    panels[c.open]->setActive(true);
    // Stopping the game clock does not stop the advertisement, because watch advances real time.
    Time::setTimeScale(0);  // a not-enough panel holds the game
  }
  const Stock before = stock();
  watch(c.placement);

  const Stock after = stock();
  const Stock gained{after.magnets - before.magnets, after.shields - before.shields,
                     after.headstarts - before.headstarts, after.coins - before.coins, after.gems - before.gems};
  EXPECT_EQ(gained, c.gained);
  EXPECT_EQ(gm->revived, c.revives);
  // A revival changes no balance, so ReviveOnItsPanel counts as unrewarded here and must leave all
  // five allowances at 5.
  const bool rewarded = !(c.gained == Stock{});
  if (rewarded) {
    EXPECT_FALSE(panels[c.open]->activeSelf()) << "the panel closes";
    EXPECT_EQ(AdsManager::allowance(c.spent), 4);
    // The scale was set to 0 for the coins and gems panels too, but their rows leave it unchecked;
    // the three power-up panels must set the game going again.
    if (c.open != Panel::Coins && c.open != Panel::Gems) {
      EXPECT_FLOAT_EQ(engine.timeScale(), 1);
    }
  }
  for (AdAllowance a :
       {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts, AdAllowance::Coins, AdAllowance::Gems})
    if (!rewarded || a != c.spent) {
      EXPECT_EQ(AdsManager::allowance(a), 5);
    }
  // Any finished rewarded advertisement restarts the interstitial counters.
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 0);
  EXPECT_EQ(gm->secondsWithoutAd, 0);
}

// The gains are listed as magnets, shields, headstarts, coins, gems. A placement pays under its
// matching panel and pays nothing with no panel or a foreign one. The double-rewards rows pay
// nothing either: buildAds creates no button for that placement.
const RewardCase kRewardCases[] = {
    {"PowerupMagnets", AdPlacements::rewardedPowerup, Panel::Magnets, {3, 0, 0, 0, 0}, false, AdAllowance::Magnets},
    {"PowerupShields", AdPlacements::rewardedPowerup, Panel::Shields, {0, 2, 0, 0, 0}, false, AdAllowance::Shields},
    {"PowerupHeadstart",
     AdPlacements::rewardedPowerup,
     Panel::Headstarts,
     {0, 0, 1, 0, 0},
     false,
     AdAllowance::Headstarts},
    {"PowerupWithNoPanel", AdPlacements::rewardedPowerup, Panel::None, {}, false, AdAllowance::Magnets},
    {"PowerupOverCoinsPanel", AdPlacements::rewardedPowerup, Panel::Coins, {}, false, AdAllowance::Coins},
    {"CoinsPanel", AdPlacements::gemsOrCoinsRewards, Panel::Coins, {0, 0, 0, 50, 0}, false, AdAllowance::Coins},
    {"GemsPanel", AdPlacements::gemsOrCoinsRewards, Panel::Gems, {0, 0, 0, 0, 5}, false, AdAllowance::Gems},
    {"CoinsOrGemsOverMagnetsPanel", AdPlacements::gemsOrCoinsRewards, Panel::Magnets, {}, false, AdAllowance::Magnets},
    {"ReviveOnItsPanel", AdPlacements::rewardedVideo, Panel::Revive, {}, true, AdAllowance::Magnets},
    {"ReviveWithoutItsPanel", AdPlacements::rewardedVideo, Panel::None, {}, false, AdAllowance::Magnets},
    {"ReviveOverMagnetsPanel", AdPlacements::rewardedVideo, Panel::Magnets, {}, false, AdAllowance::Magnets},
    {"DoubleRewardsOverThePanels", AdPlacements::doubleRewards, Panel::Revive, {}, false, AdAllowance::Magnets},
    {"DoubleRewardsOverMagnetsPanel", AdPlacements::doubleRewards, Panel::Magnets, {}, false, AdAllowance::Magnets},
};

// GoogleTest builds the test name from this string, so row names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(PlacementFlagsPanel, RewardBranches, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DoubleCase {
  const char* name;
  bool fishPopup;
  int campaignMap;  // -1 outside the campaign
  const char* chestsAfter;
};

void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }

class DoubleRewards : public Ads, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleRewards, GrantThePendingRewardsOnceMoreAndMoveOnToTheResults) {
  const DoubleCase c = GetParam();
  // Map 2 is already in the list. Campaign maps count from 0: index 4 adds "5;" to give "2;5;",
  // index 1 is map 2 again and adds nothing, and -1 leaves the list alone.
  CloudVariables::campaignRewards.set("2;");
  buildAds();
  button("Double", AdPlacements::doubleRewards,
         c.fishPopup ? &RewardedAd::doubleRewards : &RewardedAd::doubleRewardsNoFish);
  // The other popup's button hears the same advertisement and must not pay again.
  button("DoubleOther", AdPlacements::doubleRewards,
         c.fishPopup ? &RewardedAd::doubleRewardsNoFish : &RewardedAd::doubleRewards);
  GameObject& withFish = engine.createObject("RewardsPopup");
  GameObject& noFish = engine.createObject("RewardsPopupNoSkin");
  withFish.setActive(c.fishPopup);
  noFish.setActive(!c.fishPopup);
  utils->rewardsPopup = withFish;
  utils->rewardsPopupNoSkin = noFish;
  Text& gathered = engine.createObject("CoinsGathered").addComponent<Text>();
  gathered.setText("7");
  pc->coinsGatheredText = gathered;
  utils->coinsToReward = 7;
  utils->gemsToReward = 2;
  gm->currentCampaignMap = c.campaignMap;
  gm->gamesPlayedWithoutAd = 4;
  const Stock before = stock();

  watch(AdPlacements::doubleRewards);
  // A gain of 7, not 14, shows that just one of the two buttons paid. The label does read 14,
  // since it adds the second payment to the 7 it already showed.
  EXPECT_EQ(stock().coins - before.coins, 7);
  EXPECT_EQ(stock().gems - before.gems, 2);
  EXPECT_EQ(gathered.text(), "14");
  EXPECT_FALSE(withFish.activeSelf());
  EXPECT_FALSE(noFish.activeSelf());
  EXPECT_EQ(utils->coinsToReward, 0);
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 0);
  EXPECT_EQ(CloudVariables::campaignRewards.get(), c.chestsAfter);
}

INSTANTIATE_TEST_SUITE_P(ByPopup, DoubleRewards,
                         ::testing::Values(DoubleCase{"FishPopupEndless", true, -1, "2;"},
                                           DoubleCase{"FishPopupCampaignMap5", true, 4, "2;5;"},
                                           DoubleCase{"FishPopupCampaignMap2Again", true, 1, "2;"},
                                           DoubleCase{"NoFishPopup", false, -1, "2;"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ads, ASkippedAdvertisementGrantsNothingAndKeepsTheCounters) {
  buildAds();
  gm->gamesPlayedWithoutAd = 3;
  gm->secondsWithoutAd = 70;
  panels[Panel::Magnets]->setActive(true);
  const Stock before = stock();
  // Closing after 2 seconds is a skip, not a failure, so the no-ads panel must stay hidden as
  // well.
  watch(AdPlacements::rewardedPowerup, false);
  EXPECT_EQ(stock(), before);
  EXPECT_TRUE(panels[Panel::Magnets]->activeSelf());
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 3);
  EXPECT_FLOAT_EQ(gm->secondsWithoutAd, 70);
  EXPECT_FALSE(adsManager->offlineAdsPopup->activeSelf());
}

TEST_F(Ads, AFailedAdvertisementShowsTheNoAdsPanelAndGrantsNothing) {
  buildAds(AdFill::Fail);
  panels[Panel::Coins]->setActive(true);
  const Stock before = stock();
  // Uses the button's own call, because watch demands a ready placement and a running
  // advertisement. No time passes before the checks, so the failure has to be handled within the
  // call.
  buttons["Coins"]->ShowRewardedVideo();
  EXPECT_EQ(stock(), before);
  EXPECT_TRUE(adsManager->offlineAdsPopup->activeSelf());
  EXPECT_TRUE(panels[Panel::Coins]->activeSelf());
}

TEST_F(Ads, NothingReadyShowsTheNoAdsPanelAndConsumesNothing) {
  buildAds(AdFill::NoFill);
  buttons["Magnet"]->ShowRewardedVideo();
  EXPECT_TRUE(adsManager->offlineAdsPopup->activeSelf());
  EXPECT_FALSE(ads->isShowing());
  EXPECT_EQ(AdsManager::allowance(AdAllowance::Magnets), 5);
}

TEST_F(Ads, TheLastMagnetAllowanceLeavesZeroOfFiveAndAButtonThatStaysOff) {
  buildAds();
  // Replaces the 5 from the set-up and must precede the label call, which turns it into "1/5".
  PrefKeys::magnetsAttempts.set(1);
  Text& label = engine.createObject("MagnetsLeft").addComponent<Text>();
  adsManager->magnetsAttempts[0] = label;
  adsManager->writeAllowanceLabels(AdAllowance::Magnets);
  EXPECT_EQ(label.text(), "1/5");
  panels[Panel::Magnets]->setActive(true);
  watch(AdPlacements::rewardedPowerup);
  EXPECT_EQ(CloudVariables::Magnets.get(), 3);
  EXPECT_EQ(PrefKeys::magnetsAttempts.get(), 0);
  EXPECT_EQ(label.text(), "0/5");

  GameObject& g = buttons["Magnet"]->gameObject();
  // Hides and shows the button, as reopening its panel would; it must come back disabled before
  // any time passes.
  g.setActive(false);
  g.setActive(true);
  EXPECT_FALSE(buttons["Magnet"]->myButton->interactable());
  realSeconds(1.5);  // the placement is ready again: the used-up allowance keeps the button off
  EXPECT_FALSE(buttons["Magnet"]->myButton->interactable());
  // The counter-check: after the same wait another button is usable, so the magnet button is not
  // merely waiting for a load.
  EXPECT_TRUE(buttons["Coins"]->myButton->interactable());
}

TEST_F(Ads, AllowanceLabelsReadFiveOfFiveUntilTheKeyExists) {
  // Removes the value the set-up stored, so the label has to fall back to the full 5 for a missing
  // key.
  PrefKeys::gemsAttempts.erase();
  buildAds();
  Text& a = engine.createObject("A").addComponent<Text>();
  Text& b = engine.createObject("B").addComponent<Text>();
  adsManager->gemsAttempts = {Handle<Text>(a), Handle<Text>(b)};
  adsManager->writeAllowanceLabels(AdAllowance::Gems);
  EXPECT_EQ(a.text(), "5/5");
  EXPECT_EQ(b.text(), "5/5");
  adsManager->SetAllowances(0);
  EXPECT_EQ(a.text(), "0/5");
  EXPECT_EQ(PrefKeys::gemsAttempts.get(), 0);
  adsManager->SetAllowances(5);
  EXPECT_EQ(b.text(), "5/5");
}

TEST_F(Ads, TheReviveButtonIgnoresOtherPlacements) {
  buildAds();
  startRunAt(0);
  runUntil(engine.gameTimeExact() + 1);
  pc->ScoreText->setText("40");
  die();
  realSeconds(0.9);
  ASSERT_TRUE(revivePanel->activeSelf());
  // Both foreign placements run to their end while the revive panel is open, so nothing but the
  // placement can be holding the revival back.
  watch(AdPlacements::doubleRewards);
  EXPECT_FALSE(gm->revived);
  watch(AdPlacements::rewardedPowerup);
  EXPECT_FALSE(gm->revived);
  realSeconds(1.1);
  reviveButton->ShowRewardedVideo();
  realSeconds(5.05);
  ads->close();
  EXPECT_TRUE(gm->revived);
}

TEST_F(Ads, ThreeShortRunsShowNoInterstitialAndAFourthOfFortySecondsShowsOne) {
  buildAds();
  // These runs bring the counters to 3 games and 60 seconds, which is not enough. The fourth makes
  // it 4 games and 100 seconds, and the advertisement appears.
  for (int run = 0; run < 3; ++run) {
    gm->loadGame();
    gm->secondsWithoutAd += 20;
    gm->InterstitialAdCheck();
    EXPECT_FALSE(ads->isShowing()) << "after run " << run + 1;
  }
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 3);
  gm->loadGame();
  gm->secondsWithoutAd += 40;
  gm->InterstitialAdCheck();
  EXPECT_TRUE(ads->isShowing());
  EXPECT_EQ(ads->showingPlacement(), AdNetwork::kDefaultPlacement);
  // The counters are zero while the interstitial is still on screen, whereas a rewarded
  // advertisement resets them once it has been watched to its end.
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 0);
  EXPECT_EQ(gm->secondsWithoutAd, 0);
  const Stock before = stock();
  realSeconds(5.05);
  ads->close();
  EXPECT_EQ(stock(), before) << "an interstitial rewards nothing";
  EXPECT_FALSE(adsManager->offlineAdsPopup->activeSelf());
}

TEST_F(Ads, PremiumPlayersNeverSeeAnInterstitial) {
  CloudVariables::premium.set(true);
  buildAds();
  for (int run = 0; run < 6; ++run) {
    gm->loadGame();
    // Six runs of 60 seconds go well past the 4 games and 100 seconds that bring up an
    // interstitial for other players.
    gm->secondsWithoutAd += 60;
    gm->InterstitialAdCheck();
    EXPECT_FALSE(ads->isShowing());
  }
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 6) << "never reset by an interstitial";
  EXPECT_FLOAT_EQ(gm->secondsWithoutAd, 360);
}

TEST_F(Ads, AnInterstitialThatIsNotReadyLeavesTheCountersForTheNextCheck) {
  buildAds(AdFill::NoFill);
  for (int run = 0; run < 3; ++run) gm->loadGame();
  // Three games suffice here, unlike in the test with 60 seconds, because the time is longer. The
  // failed check must keep both counters, so that the second one succeeds without another run.
  gm->secondsWithoutAd = 120;
  gm->InterstitialAdCheck();
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 3);
  ads->fill = AdFill::Fill;
  gm->InterstitialAdCheck();
  EXPECT_TRUE(ads->isShowing());
  EXPECT_EQ(gm->gamesPlayedWithoutAd, 0);
}

TEST_F(Ads, EveryRunStartHidesTheBanner) {
  buildAds();
  EXPECT_FALSE(ads->bannerHidden());
  EXPECT_EQ(ads->bannerPosition(), BannerPosition::BottomCenter);
  gm->loadGame();
  EXPECT_TRUE(ads->bannerHidden());
}

}  // namespace
}  // namespace marevo::test
