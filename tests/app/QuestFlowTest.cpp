// Quests through the real game scene: the three quests dealt at the first start on the quests
// screen, and a completed quest claimed through the rewards popup.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/DateTime.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/DailyRewardQuest.h"
#include "progression/QuestDescription.h"
#include "progression/QuestGiver.h"
#include "platform/services/LocalAdNetwork.h"
#include "services/AdsManager.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

// Checks the quest cycle from stored state to screen: preferences and cloud variables are written
// first, then the game starts and reads them, and the tests press through the quests screen and
// compare both labels and stored values. A quest set is kept as parallel JSON lists of ids,
// progress and claimed flags, matched by position, together with the time of day and date it was
// dealt. The age of that stamp decides whether a start restores the set or treats its day as over.
// State must therefore be in place before startGame.
struct QuestFlow : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
  }
  Text* label(std::string_view path) {
    GameObject* g = engine.find(path);
    // Gives null for a missing object or a missing Text, so callers assert on the result before
    // they read it.
    return g ? g->getComponent<Text>() : nullptr;
  }
};

TEST_F(QuestFlow, TheFirstStartDealsThreeQuestsThatTheQuestsScreenShows) {
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/QuestsButton"); }, 2));
  press("MenuCanvas/QuestsButton");
  ASSERT_TRUE(waitFor([&] { return activeAt("QuestsCanvas"); }, 1));
  for (int i = 0; i < 3; ++i) {
    const std::string card = "QuestsCanvas/Card/Quest" + std::to_string(i);
    ASSERT_TRUE(activeAt(card)) << card;
    Text* text = label(card + "/Description");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text().empty()) << card;
    EXPECT_TRUE(activeAt(card + "/Progress"));
    EXPECT_TRUE(activeAt(card + "/InProgress"));
  }
  EXPECT_EQ(PrefKeys::coinsAttempts.get(), 5);
  ASSERT_NE(label("QuestsCanvas/Card/Timer"), nullptr);
  // Matches just the start of the text, since the seconds depend on how long the presses took. A
  // new set counts down from 24 hours, so it shows 23:59 during its first minute.
  EXPECT_EQ(label("QuestsCanvas/Card/Timer")->text().rfind("23:59:", 0), 0u)
      << label("QuestsCanvas/Card/Timer")->text();
  press("QuestsCanvas/Card/Close");
  EXPECT_FALSE(activeAt("QuestsCanvas"));
}

TEST_F(QuestFlow, ACompletedQuestIsClaimedThroughTheRewardsPopup) {
  // Dealt an hour ago from the first pool: quest 0 asks for 25 coins (for a 25-coin reward), and
  // the player has them.
  PrefKeys::playerQuests.set(R"({"questsToLoad":[0,3,4],"questProgress":[]})");
  // The three preferences share one JSON shape but fill different arrays: the ids go in
  // questsToLoad, while progress and claimed flags go in questProgress. Here 25 in the first place
  // completes quest 0, and the zeros leave the other two open.
  PrefKeys::playerQuestsProgress.set(R"({"questsToLoad":[],"questProgress":[25,0,0]})");
  PrefKeys::playerQuestsClaimed.set(R"({"questsToLoad":[],"questProgress":[0,0,0]})");
  PrefKeys::savedFinalScore.set(0);
  DateTime started = DateTime::localNow();
  // The hour is taken off before the time and date are derived, so both come from the same
  // instant, even when that falls on the previous day.
  started.ticks -= 3600 * DateTime::TicksPerSecond;
  CloudVariables::timerQuest.set(formatTimeOfDay(started.timeOfDay()));
  CloudVariables::dateQuestNew.set(encodeLocalStamp(started));
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/QuestsButton/Badge"); }, 2)) << "a reward waits";
  EXPECT_EQ(PrefKeys::playerQuests.get(), R"({"questsToLoad":[0,3,4],"questProgress":[]})") << "restored, not dealt";

  press("MenuCanvas/QuestsButton");
  ASSERT_TRUE(activeAt("QuestsCanvas/Card/Quest0/Claim"));
  // Read right before the claim, so the gain of 25 can come from nothing earlier in the start.
  const std::int64_t coins = CloudVariables::Coins.get();
  press("QuestsCanvas/Card/Quest0/Claim");
  EXPECT_EQ(CloudVariables::Coins.get(), coins + 25);
  ASSERT_TRUE(activeAt("RewardsCanvasNoSkin")) << "the popup offers to double it";
  Text* shown = label("RewardsCanvasNoSkin/Card/Coins/Value");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), "25");
  Text* keepAmount = label("RewardsCanvasNoSkin/Card/Keep/Content/Amount");
  ASSERT_NE(keepAmount, nullptr);
  EXPECT_EQ(keepAmount->text(), "25") << "the plain button names the quest's reward, not the run's coins";
  EXPECT_TRUE(activeAt("QuestsCanvas/Card/Quest0/Claimed"));

  press("RewardsCanvasNoSkin/Card/Keep");
  EXPECT_FALSE(activeAt("RewardsCanvasNoSkin"));
  EXPECT_TRUE(activeAt("QuestsCanvas")) << "no results screen starts over the quests screen";
  EXPECT_FALSE(activeAt("ResultsCanvas"));
  // The reward was paid on Claim, before the popup was answered; an unchanged total here shows
  // that Keep does not pay it a second time.
  EXPECT_EQ(CloudVariables::Coins.get(), coins + 25);
  // The flag in the first place has turned from 0 to 1, and the other two quests stay unclaimed.
  EXPECT_EQ(PrefKeys::playerQuestsClaimed.get(), R"({"questsToLoad":[],"questProgress":[1,0,0]})");
}

// Adds a quest set of a chosen age, so that a test can start the game on either side of the
// 24-hour limit.
struct QuestTimerFlow : QuestFlow {
  // Quests of the first pool dealt `hoursAgo` hours ago, 12 coins into the first; every
  // advertisement allowance spent.
  void dealt(int hoursAgo) {
    PrefKeys::playerQuests.set(R"({"questsToLoad":[0,3,4],"questProgress":[]})");
    PrefKeys::playerQuestsProgress.set(R"({"questsToLoad":[],"questProgress":[12,0,0]})");
    PrefKeys::playerQuestsClaimed.set(R"({"questsToLoad":[],"questProgress":[0,0,0]})");
    PrefKeys::savedFinalScore.set(0);
    // With the counters at zero, a later reading of 5 has to come from a refill and cannot be a
    // leftover.
    for (const IntPref* spent : {&PrefKeys::coinsAttempts, &PrefKeys::gemsAttempts, &PrefKeys::shieldsAttempts,
                                 &PrefKeys::magnetsAttempts, &PrefKeys::headstartsAttempts})
      spent->set(0);
    DateTime started = DateTime::localNow();
    // The hours are widened before multiplying, so the product is worked out in 64 bits; 25 hours
    // is already 90,000 seconds before the tick factor.
    started.ticks -= static_cast<std::int64_t>(hoursAgo) * 3600 * DateTime::TicksPerSecond;
    CloudVariables::timerQuest.set(formatTimeOfDay(started.timeOfDay()));
    // The date is what tells ages apart by whole days: at 10:00, both dealt(1) and dealt(25) store
    // 09:00 as the time, but the second carries yesterday's date.
    CloudVariables::dateQuestNew.set(encodeLocalStamp(started));
  }
  std::vector<std::string> allowanceTexts() {
    std::vector<std::string> out;
    for (AdAllowance a :
         {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts, AdAllowance::Coins, AdAllowance::Gems})
      for (const Handle<Text>& label : AdsManager::Instance().allowanceLabels(a))
        if (label) out.push_back(label->text());
    return out;
  }
};

TEST_F(QuestTimerFlow, AWatchedAdvertisementDealsANewSetAtOnce) {
  // One hour is well inside the day, so the timer has no reason to replace the set and the change
  // must come from the advertisement.
  dealt(1);
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/QuestsButton"); }, 2));
  press("MenuCanvas/QuestsButton");
  ASSERT_NE(AdNetwork::current(), nullptr);
  // The placement loads in its own time; the button is pressed once it reports ready.
  ASSERT_TRUE(waitFor([] { return AdNetwork::current()->isReady(AdPlacements::refreshQuests); }, 10));
  press("QuestsCanvas/Card/NewQuestsAd");
  ASSERT_TRUE(activeAt("AdCanvas"));
  auto* ads = engine.findObjectOfType<LocalAdNetwork>();
  ASSERT_NE(ads, nullptr);
  // The advertisement has to run to its end before Close is pressed, so that it counts as watched.
  ASSERT_TRUE(waitFor([&] { return ads->remaining() <= 0; }, 8));
  press("AdCanvas/Close");
  // The first quest stood at 12 coins, so three zeros show that the old progress was dropped with
  // the old set.
  EXPECT_EQ(PrefKeys::playerQuestsProgress.get(), R"({"questsToLoad":[],"questProgress":[0,0,0]})")
      << "a fresh set starts from nothing";
}

TEST_F(QuestTimerFlow, TheQuestTimerRunningOutRefillsTheAdvertisementCounters) {
  // 25 hours is one past the limit, so the timer has already run out when the game starts.
  dealt(25);
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/QuestsButton"); }, 2));
  EXPECT_EQ(PrefKeys::coinsAttempts.get(), 5);
  const auto texts = allowanceTexts();
  // Without this check an empty list would let the loop below pass without comparing a single
  // label.
  ASSERT_FALSE(texts.empty());
  for (const std::string& t : texts) EXPECT_EQ(t, "5/5");
}

}  // namespace
}  // namespace marevo
