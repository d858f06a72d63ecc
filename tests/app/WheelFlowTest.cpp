// The wheel of fortune through the real game scene: the eight prizes, the disc stopping on the
// prize, the free spin then one advertisement spin a period, at most five spins a launch, the fish
// prizes, and the menu entry's caption.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/DailyReward.h"
#include "progression/WheelOfFortune.h"
#include "persistence/UtilsSingleton.h"
#include "run/GameManager.h"
#include "services/AdsManager.h"
#include "store/SetSkins.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

// Spins the wheel of fortune inside the game scene and checks what is credited, where the disc
// stops and which screens and buttons follow. A spin draws a segment and credits its prize at
// once; the disc then turns for timeSpinning and the prize screen comes up after it. Tests can
// therefore compare balances right after a spin but have to wait for the screens. Segments 0 to 6
// pay coins, gems or boosts, and segment 7 a fish. Where a test needs a certain segment, it seeds
// the wheel's own random source.
struct WheelFlow : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
  }
  WheelOfFortune& wheel() { return *WheelOfFortune::wheelOfFortune; }
  void openWheel() {
    ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/WheelButton"); }, 2));
    press("MenuCanvas/WheelButton");
    backend.step();
    ASSERT_TRUE(activeAt("WheelCanvas"));
  }
  // A snapshot of what segments 0 to 6 can pay, compared member by member through the defaulted
  // operator. The tables below fill it by position, so changing the order of the members would
  // silently change what they mean.
  struct Balance {
    std::int64_t coins, gems, headstarts, magnets, shields;
    bool operator==(const Balance&) const = default;
  };
  static Balance balance() {
    return {CloudVariables::Coins.get(), CloudVariables::Gems.get(), CloudVariables::Headstarts.get(),
            CloudVariables::Magnets.get(), CloudVariables::Shields.get()};
  }
  // Either kind of prize screen may be up after a random spin, so both are tried and one that is
  // not found is skipped. They are hidden directly, without going through their buttons.
  void closePrizeScreens() {
    for (const char* path : {"WheelRewardCanvas", "FishWheelReward"})
      if (GameObject* g = engine.find(path)) g->setActive(false);
  }
  // The disc's turn from its remembered rotation, in degrees 0 .. 360 about its local z.
  float discTurn() {
    // Multiplying by the inverse of the starting rotation removes the disc's own tilt and leaves
    // only the turn made since.
    const Quat q = glm::inverse(wheel().initialWheelRotation) * wheel().wheel->transform().localRotation();
    // For a turn by a about z, q.z is sin(a/2) and q.w is cos(a/2), so twice the atan2 gives a
    // back: a quarter turn has both equal, atan2 gives 45 degrees, and doubling makes 90.
    float deg = glm::degrees(2.0f * std::atan2(q.z, q.w));
    // The doubled angle can lie between -360 and 360. Adding 720 keeps the argument of fmod
    // positive, so -90 becomes 630 and then 270.
    deg = std::fmod(deg + 720.0f, 360.0f);
    return deg;
  }
};

TEST_F(WheelFlow, EachSegmentCreditsItsPrizeAtOnceAndShowsItsRowAfterTheTurn) {
  struct Case {
    int segment;
    Balance gain;
    int row;  // of the reward popup: 0 magnets, 1 shields, 2 10 coins, 3 50 coins, 4 1 gem, 5 5 gems, 6 head starts
  };
  // Gains follow the member order of Balance: coins, gems, head starts, magnets, shields. Segment
  // 5, for instance, gives six magnets and shows row 0.
  const Case cases[] = {{0, {10, 0, 0, 0, 0}, 2}, {1, {0, 1, 0, 0, 0}, 4}, {2, {50, 0, 0, 0, 0}, 3},
                        {3, {0, 5, 0, 0, 0}, 5},  {4, {0, 0, 2, 0, 0}, 6}, {5, {0, 0, 0, 6, 0}, 0},
                        {6, {0, 0, 0, 0, 4}, 1}};
  startGame();
  openWheel();
  for (const Case& c : cases) {
    SCOPED_TRACE("segment " + std::to_string(c.segment));
    const Balance before = balance();
    wheel().RewardPlayer(c.segment);
    const Balance after = balance();
    EXPECT_EQ((Balance{after.coins - before.coins, after.gems - before.gems, after.headstarts - before.headstarts,
                       after.magnets - before.magnets, after.shields - before.shields}),
              c.gain)
        << "credited when the spin starts";
    EXPECT_FALSE(activeAt("WheelRewardCanvas"));
    ASSERT_TRUE(waitFor([&] { return activeAt("WheelRewardCanvas"); }, wheel().timeSpinning + 1.5));
    // The order has to match the numbering of Case::row. The loop also checks the six other rows,
    // so a row left on from an earlier prize would be noticed.
    const char* rows[] = {"Magnets", "Shields", "Coins10", "Coins50", "Gems1", "Gems5", "HeadStarts"};
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(activeAt(std::string("WheelRewardCanvas/Card/") + rows[k]), k == c.row) << rows[k];
    // Closing the popup here is needed for the next case, which first expects it to be hidden.
    press("WheelRewardCanvas/Card/Ok");
  }
}

TEST_F(WheelFlow, TheFreeSpinTurnsTheDiscOntoItsSegmentAndOffersTheAdvertisementSpinNineSecondsLater) {
  startGame();
  openWheel();
  EXPECT_EQ(CloudVariables::canSpin.get(), 1);
  ASSERT_TRUE(activeAt("WheelCanvas/Panel/Spin"));
  EXPECT_FALSE(activeAt("WheelCanvas/Panel/SpinAgain"));
  // The effect cannot count as active while the menu above it is hidden, so it is only required
  // when the menu is showing.
  EXPECT_TRUE(activeAt("MenuCanvas/WheelButton/SpinEffect") || !activeAt("MenuCanvas"));
  press("WheelCanvas/Panel/Spin");
  EXPECT_EQ(CloudVariables::canSpin.get(), 0);
  EXPECT_EQ(CloudVariables::clickedWheel.get(), 1);
  EXPECT_FALSE(CloudVariables::timer.get().empty()) << "the wheel timer starts its cooldown";
  EXPECT_TRUE(activeAt("WheelBlocker"));
  EXPECT_FALSE(engine.find("WheelBlocker/Panel/Close")->getComponent<Button>()->interactable());
  // This spin is not seeded, so the segment is read back and the expected angle worked out from
  // it.
  const int r = wheel().segment;
  ASSERT_GE(r, 0);
  // The spin's length in frames at 60 a second, with two more to cover rounding.
  backend.step(static_cast<int>(wheel().timeSpinning * 60) + 2);
  // The disc makes five full turns, 1800 degrees, and 45 more for segment 0, then another 45 for
  // each further segment. Segment 2 ends at 1935, which is 135 within the circle.
  const float expected = std::fmod(1845.0f + 45.0f * static_cast<float>(r), 360.0f);
  // The difference is wrapped into -180 to 180 so that angles on both sides of zero count as
  // close: 359.99 against 0 gives -0.01 and not 359.99.
  EXPECT_NEAR(std::fmod(discTurn() - expected + 540.0f, 360.0f) - 180.0f, 0, 0.05f) << "segment " << r;
  ASSERT_TRUE(waitFor([&] { return activeAt("WheelCanvas/Panel/SpinAgain"); }, 2)) << "offered 9 s after the spin";
  EXPECT_FALSE(activeAt("WheelCanvas/Panel/Spin"));
  EXPECT_FALSE(activeAt("WheelBlocker"));
}

TEST_F(WheelFlow, SegmentsStopAtTheirTurn) {
  // Segment 0 stops after 1845 degrees (45 past five turns), segment 7 after 2160 (six turns).
  startGame();
  openWheel();
  struct Case {
    int segment;
    float turn;
  };
  for (const Case& c : {Case{0, 45}, Case{3, 180}, Case{7, 0}}) {
    // Reseed until the draw gives the segment wanted, then spin it.
    SeededRandom probe;
    // The probe is a second generator of the same kind. It tries seeds until the first draw is the
    // wanted segment, and the wheel given that seed then draws the same, provided the segment is
    // the first thing it draws.
    std::uint64_t seed = 0;
    for (;; ++seed) {
      probe.reseed(seed);
      if (probe.next(WheelOfFortune::kSegments) == c.segment) break;
    }
    wheel().random.reseed(seed);
    // Starting from zero keeps the limit of spins a launch from refusing a case, and calling
    // StartSpinning directly means no free spin has to be waiting.
    wheel().timesSpinned = 0;
    wheel().StartSpinning();
    ASSERT_EQ(wheel().segment, c.segment);
    backend.step(static_cast<int>(wheel().timeSpinning * 60) + 2);
    EXPECT_NEAR(std::fmod(discTurn() - c.turn + 540.0f, 360.0f) - 180.0f, 0, 0.05f) << "segment " << c.segment;
    // The blocker goes away when the spin is over; starting the next case earlier would overlap
    // two spins.
    ASSERT_TRUE(waitFor([&] { return !activeAt("WheelBlocker"); }, 2));
    closePrizeScreens();
  }
}

TEST_F(WheelFlow, AtMostFiveSpinsALaunch) {
  startGame();
  openWheel();
  int credited = 0;
  // Seven attempts go two past the limit. No frames are stepped between them, which works because
  // the prize is credited as the spin starts.
  for (int k = 0; k < 7; ++k) {
    const Balance before = balance();
    const std::string skins = CloudVariables::FishSkins.get();
    wheel().StartSpinning();
    // A fish prize shows in the skin list and not in the balance, unless it is a duplicate, which
    // pays coins. Both have to be compared to count a paid spin.
    if (!(balance() == before) || CloudVariables::FishSkins.get() != skins) ++credited;
  }
  EXPECT_EQ(wheel().timesSpinned, WheelOfFortune::kMaxSpins);
  EXPECT_EQ(credited, WheelOfFortune::kMaxSpins) << "a sixth spin is refused and pays nothing";
}

TEST_F(WheelFlow, TheAdvertisementSpinComesOnceAPeriod) {
  startGame();
  openWheel();
  press("WheelCanvas/Panel/Spin");
  ASSERT_TRUE(waitFor([&] { return activeAt("WheelCanvas/Panel/SpinAgain"); }, 11));
  closePrizeScreens();
  ASSERT_TRUE(waitFor([] { return AdNetwork::current()->isReady(AdPlacements::spinAgain); }, 10));
  press("WheelCanvas/Panel/SpinAgain");
  ASSERT_TRUE(activeAt("AdCanvas"));
  auto* ads = engine.findObjectOfType<LocalAdNetwork>();
  ASSERT_NE(ads, nullptr);
  // The advertisement's countdown is waited out before closing, and the second spin is expected as
  // soon as it closes.
  ASSERT_TRUE(waitFor([&] { return ads->remaining() <= 0; }, 8));
  press("AdCanvas/Close");
  EXPECT_EQ(wheel().timesSpinned, 2) << "the advertisement spins";
  EXPECT_EQ(CloudVariables::usedWheelAd.get(), 1);
  EXPECT_FALSE(activeAt("WheelCanvas/Panel/SpinAgain"));
  EXPECT_TRUE(activeAt("WheelBlocker/Panel/Spin"));
  // It offers no other: neither later nor when the wheel is shown again, nor for a second advertisement.
  backend.step(60 * 12);
  EXPECT_FALSE(activeAt("WheelCanvas/Panel/SpinAgain"));
  wheel().ShowWheelState();
  EXPECT_FALSE(activeAt("WheelCanvas/Panel/SpinAgain"));
  // Called directly because the button is hidden: the once-a-period rule has to hold in the method
  // as well as in the interface.
  wheel().LetTheUserSpinAgain();
  EXPECT_EQ(wheel().timesSpinned, 2);
}

TEST_F(WheelFlow, TheFishSegmentCanGiveTheWheelOnlySkinsAndADuplicatePaysItsValue) {
  startGame();
  WheelOfFortune& w = wheel();
  // The prize lists are indexed by rarity, the same number that RarityOfDraw returns, with 2 for
  // rare and 4 for legendary.
  const auto& rare = w.prizeSkins[2];
  const auto& legendary = w.prizeSkins[4];
  EXPECT_NE(std::find(rare.begin(), rare.end(), 20), rare.end()) << "skin 20 is promised on the wheel";
  EXPECT_NE(std::find(legendary.begin(), legendary.end(), 32), legendary.end()) << "skin 32 is promised on the wheel";
  // The store-sold skins stay in the draw.
  for (int n : SetSkins::setSkins->legendarySkins)
    EXPECT_NE(std::find(legendary.begin(), legendary.end(), n), legendary.end()) << n;
  // The weights: 30, 10, 5, 2 and 1 of 48.
  int counts[5] = {};
  // Going through the whole range of draws once gives exact counts with no chance involved: 30 +
  // 10 + 5 + 2 + 1 makes up the 48.
  for (int a = 0; a < WheelOfFortune::RATIO_TOTAL; ++a) ++counts[WheelOfFortune::RarityOfDraw(a)];
  EXPECT_EQ(std::vector<int>(std::begin(counts), std::end(counts)), (std::vector<int>{30, 10, 5, 2, 1}));
  // Every draw over many spins is a prize of the lists; both wheel skins come up.
  bool saw20 = false, saw32 = false;
  // Legendary is one draw in 48, so about 417 of these 20000 land there, which makes missing skin
  // 32 very unlikely.
  for (int k = 0; k < 20000; ++k) {
    const int fish = w.RandomFish();
    saw20 |= fish == 20;
    saw32 |= fish == 32;
  }
  EXPECT_TRUE(saw20);
  EXPECT_TRUE(saw32);
  // A legendary skin already owned pays 300 coins with the note.
  CloudVariables::FishSkins.set("0,32");
  const std::int64_t coins = CloudVariables::Coins.get();
  UtilsSingleton::utils->GivePlayerSkinWheel(32);
  EXPECT_EQ(CloudVariables::Coins.get(), coins + 300);
  ASSERT_TRUE(UtilsSingleton::utils->duplicateWheelText);
  EXPECT_TRUE(UtilsSingleton::utils->duplicateWheelText->gameObject().activeSelf());
  EXPECT_NE(UtilsSingleton::utils->duplicateWheelText->text().find("300"), std::string::npos);
}

TEST_F(WheelFlow, AWonFishIsShownOnThePreviewStageAndReceivingItBringsTheWheelBack) {
  startGame();
  openWheel();
  // With only the starting fish owned, a prize either lengthens this list or, if it is fish 0,
  // pays its duplicate value of 30 coins.
  CloudVariables::FishSkins.set("0");
  const std::int64_t coins = CloudVariables::Coins.get();
  for (std::uint64_t seed = 0;; ++seed) {
    SeededRandom probe(seed);
    if (probe.next(WheelOfFortune::kSegments) == 7) {
      // Nothing may draw from the wheel's random source between this and the press, or the segment
      // would no longer be 7.
      wheel().random.reseed(seed);
      break;
    }
  }
  press("WheelCanvas/Panel/Spin");
  ASSERT_EQ(wheel().segment, 7);
  ASSERT_TRUE(waitFor([&] { return activeAt("FishWheelReward"); }, wheel().timeSpinning + 1.5));
  EXPECT_FALSE(activeAt("WheelCanvas"));
  EXPECT_FALSE(activeAt("MenuCanvas"));
  GameManager& gm = *GameManager::gameManager;
  ASSERT_TRUE(gm.currentSkin);
  EXPECT_TRUE(gm.effect) << "the rarity effect pops in with the fish";
  // The fish is the player's, or its duplicate value when it was the starting fish.
  EXPECT_TRUE(CloudVariables::FishSkins.get() != "0" || CloudVariables::Coins.get() == coins + 30);
  press("FishWheelReward/Card/Receive");
  EXPECT_FALSE(activeAt("FishWheelReward"));
  EXPECT_TRUE(activeAt("WheelCanvas"));
  EXPECT_FALSE(gm.effect);
}

TEST_F(WheelFlow, TheMenuEntryReadsSpinWhileAFreeSpinWaitsAndTheCountdownAfter) {
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/WheelButton"); }, 2));
  Text* caption = engine.find("MenuCanvas/WheelButton/Text")->getComponent<Text>();
  EXPECT_EQ(caption->text(), "Spin!");
  GameObject* effect = engine.find("MenuCanvas/WheelButton/SpinEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->activeSelf());
  press("MenuCanvas/WheelButton");
  press("WheelCanvas/Panel/Spin");
  backend.step(70);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // seconds are left open because they depend on the moment of reading; 70 frames, a little over a
  // second, take the countdown below the full 24 hours.
  EXPECT_EQ(caption->text().rfind("23:59:", 0), 0u) << caption->text();
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace marevo
