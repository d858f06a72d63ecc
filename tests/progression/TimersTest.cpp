// The wheel and quest timers against an injected clock: first launch, restarts within and after
// the cooldown, a countdown that ends before the clock says so, a start before midnight, the
// clock's re-check and a restart asked for by dealing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestWorld.h"
#include "progression/QuestsToLoad.h"

namespace marevo::test {
namespace {

using Timers = QuestWorld;

// Checks the two daily cooldowns, the wheel's and the quests', by saving a start moment, setting
// the device clock and launching the game. The launch measures the time left from the saved start
// and either restores the old state or offers the spin and deals new quests. Two clocks are at
// work: setNow and advance move the device clock, while the backend's frames drive the visible
// countdown. Seeding, cooldown lengths and the clock must be in place before launch, which reads
// them.
constexpr std::int64_t kHour = 3600 * DateTime::TicksPerSecond;

// A countdown that started from `from` a frame or two ago.
::testing::AssertionResult counting(std::int64_t remaining, std::int64_t from) {
  // Accepts a window of one second, from itself included: for 19 hours, anything above 18:59:59 up
  // to 19:00:00.
  if (remaining <= from && remaining > from - DateTime::TicksPerSecond) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << remaining << " ticks left, expected just under " << from;
}

// Gives both timers the same start. The time of day and the stamp must name the same moment, since
// the tests expect the timers to count from the full date and time.
void seedRunningTimers(const std::string& timeOfDay, const std::string& stamp) {
  CloudVariables::timerQuest.set(timeOfDay);
  CloudVariables::dateQuestNew.set(stamp);
  CloudVariables::timer.set(timeOfDay);
  CloudVariables::dateNew.set(stamp);
}

// Preferences of a player who was dealt pool-1 quests 1, 4 and 0 with some progress.
std::unique_ptr<PreferenceStore> dealtBefore() {
  // One deal is spread over three keys and joined by position: quest 1 has progress 7, quest 4 has
  // 0 and quest 0 has 2, with none claimed.
  auto prefs = std::make_unique<MemoryPreferenceStore>();
  prefs->setString(PrefKeys::playerQuests.name, R"({"questsToLoad":[1,4,0],"questProgress":[]})");
  prefs->setString(PrefKeys::playerQuestsProgress.name, R"({"questsToLoad":[],"questProgress":[7,0,2]})");
  prefs->setString(PrefKeys::playerQuestsClaimed.name, R"({"questsToLoad":[],"questProgress":[0,0,0]})");
  prefs->setInt(PrefKeys::savedFinalScore.name, 40);
  // 2 in each of five allowances makes 10, which a refill to 5 each would turn into 25, so the sum
  // tells whether the cooldown was taken as over.
  for (const IntPref* k : {&PrefKeys::coinsAttempts, &PrefKeys::gemsAttempts, &PrefKeys::shieldsAttempts,
                           &PrefKeys::magnetsAttempts, &PrefKeys::headstartsAttempts})
    prefs->setInt(k->name, 2);
  return prefs;
}

int allowances() {
  int sum = 0;
  for (const IntPref* k : {&PrefKeys::coinsAttempts, &PrefKeys::gemsAttempts, &PrefKeys::shieldsAttempts,
                           &PrefKeys::magnetsAttempts, &PrefKeys::headstartsAttempts})
    sum += k->get();
  return sum;
}

// With nothing saved, both cooldowns count as over. They differ in when the next one starts:
// dealing writes the quest start at launch, while the wheel's stays empty until the spin is
// claimed.
TEST_F(Timers, FirstLaunchOffersTheSpinDealsQuestsAndFillsTheAllowances) {
  QuestGame& g = launch();
  EXPECT_EQ(CloudVariables::canSpin.get(), 1);
  EXPECT_EQ(CloudVariables::clickedWheel.get(), 0);
  EXPECT_EQ(CloudVariables::usedWheelAd.get(), 0);
  EXPECT_EQ(CloudVariables::timer.get(), "") << "the wheel's cooldown starts with its spin";
  EXPECT_EQ(DailyReward::SpinTranslations(), "Spin!");

  EXPECT_EQ(g.pc->quests.size(), 3u);
  EXPECT_EQ(QuestsToLoad::fromJson(PrefKeys::playerQuests.get())->questsToLoad.size(), 3u);
  EXPECT_EQ(allowances(), 25);
  EXPECT_EQ(CloudVariables::timerQuest.get(), "15:00:00");
  EXPECT_EQ(CloudVariables::dateQuestNew.get(), stampOf(2026, 12, 23, 15, 0, 0));
  EXPECT_LT(std::stoll(CloudVariables::dateQuestNew.get()), 0) << "a local stamp reads negative";
  EXPECT_TRUE(g.giver->questDescription[0]->gameObject().parent() != nullptr);
  // A frame may already have taken a tick off the full 24 hours, so both readings are allowed.
  EXPECT_THAT(g.questLabel(), ::testing::AnyOf("24:0:0", "23:59:59")) << "the full cooldown";
  EXPECT_TRUE(DailyRewardQuest::dailyRewardQuest->questTimeRemaining->gameObject().activeSelf());
}

TEST_F(Timers, SpinCaptionFollowsTheLanguage) {
  const char* expected[] = {"Spin!", "Girar!", "¡Girar!", "Girare!", "Spin!", "Вращать!", "Spin!"};
  launch();
  for (int i = 0; i < 7; ++i) {
    Localization::setLanguageIndex(i);
    EXPECT_EQ(DailyReward::SpinTranslations(), expected[i]) << i;
  }
  // Takes back the index the loop left at 6, so the language does not carry over into later tests.
  Localization::setLanguageIndex(-1);
}

// Five of the 24 hours have passed between 10:00 and 15:00, so both timers must have 19 left and
// nothing may be dealt or refilled.
TEST_F(Timers, ARestartWithinTheCooldownRestoresTheQuestsAndCountsOn) {
  seedRunningTimers("10:00:00", stampOf(2026, 12, 23, 10, 0, 0));
  setNow(2026, 12, 23, 15, 0, 0);
  QuestGame& g = launch(dealtBefore());
  EXPECT_EQ(PrefKeys::playerQuests.get(), R"({"questsToLoad":[1,4,0],"questProgress":[]})") << "no new deal";
  ASSERT_EQ(g.pc->quests.size(), 3u);
  const auto& pool = g.giver->pool(0);
  // Compared by address: a restored quest has to be the pool's own entry, not an equal copy.
  EXPECT_EQ(g.pc->quests[0].get(), &pool[1]);
  EXPECT_EQ(g.pc->quests[1].get(), &pool[4]);
  EXPECT_EQ(g.pc->quests[2].get(), &pool[0]);
  EXPECT_EQ(g.pc->quests[0]->goal.currentAmount, 7);
  EXPECT_EQ(g.slot(2).progress->text(), "2");
  EXPECT_EQ(allowances(), 10) << "the allowances wait for the cooldown";
  EXPECT_EQ(CloudVariables::canSpin.get(), 0);
  EXPECT_EQ(CloudVariables::clickedWheel.get(), 1);
  EXPECT_TRUE(counting(DailyRewardQuest::dailyRewardQuest->_remainingTime, 19 * kHour));
  EXPECT_TRUE(counting(DailyReward::dailyReward->_remainingTime, 19 * kHour));
  // The device clock stands still here, so the label moves by the frames alone.
  g.backend.runFor(2.0);
  EXPECT_THAT(g.questLabel(), ::testing::AnyOf("18:59:57", "18:59:58"));
  EXPECT_EQ(DailyReward::dailyReward->wheelTimeRemaining.get(), nullptr) << "no wheel on screen yet";
}

// The clock is 24 hours and one second past the start, just over the cooldown.
TEST_F(Timers, ARestartAfterTheCooldownDealsNewQuestsAndOffersTheSpin) {
  seedRunningTimers("10:00:00", stampOf(2026, 12, 23, 10, 0, 0));
  setNow(2026, 12, 24, 10, 0, 1);
  QuestGame& g = launch(dealtBefore());
  EXPECT_EQ(CloudVariables::canSpin.get(), 1);
  EXPECT_EQ(CloudVariables::usedWheelAd.get(), 0);
  EXPECT_EQ(allowances(), 25);
  EXPECT_EQ(CloudVariables::timerQuest.get(), "10:00:01") << "dealing restarted the quest timer";
  EXPECT_EQ(CloudVariables::dateQuestNew.get(), stampOf(2026, 12, 24, 10, 0, 1));
  // The old progress of 7, 0 and 2 must not pass to the newly dealt quests.
  EXPECT_EQ(PrefKeys::playerQuestsProgress.get(), R"({"questsToLoad":[],"questProgress":[0,0,0]})");
  for (const auto& q : g.pc->quests) EXPECT_EQ(q->goal.currentAmount, 0);
  EXPECT_EQ(CloudVariables::timer.get(), "10:00:00") << "the wheel's waits for the spin";
}

// Two hours lie between 23:00 and 01:00, so 22 remain. By time of day alone the difference would
// be 1 - 23 = -22 hours, and 24 + 22 gives the wrong 46.
TEST_F(Timers, AStartBeforeMidnightCountsFromItsDateTime) {
  seedRunningTimers("23:00:00", stampOf(2026, 12, 22, 23, 0, 0));
  setNow(2026, 12, 23, 1, 0, 0);
  QuestGame& g = launch(dealtBefore());
  EXPECT_TRUE(counting(DailyRewardQuest::dailyRewardQuest->_remainingTime, 22 * kHour)) << "not 46 hours";
  EXPECT_TRUE(counting(DailyReward::dailyReward->_remainingTime, 22 * kHour));
  EXPECT_THAT(g.questLabel(), ::testing::StartsWith("21:59:59"));
  EXPECT_EQ(allowances(), 10);

  // The next evening, one second past the cooldown, the clock's re-check finds it over.
  setNow(2026, 12, 23, 23, 0, 1);
  // Called directly, so the test needs no frames for the re-check to come round.
  DailyReward::dailyReward->CheckTime();
  DailyRewardQuest::dailyRewardQuest->CheckTime();
  EXPECT_EQ(CloudVariables::canSpin.get(), 1);
  EXPECT_EQ(allowances(), 25);
  EXPECT_EQ(CloudVariables::timerQuest.get(), "23:00:01");
}

TEST_F(Timers, ACountdownThatRunsOutEarlyIsCheckedAgainstTheClockAndGoesOn) {
  // Short cooldowns let the countdown run out within the test; they have to be set before launch.
  cooldowns.quests = {0, 0, 10};
  cooldowns.wheel = {0, 0, 10};
  seedRunningTimers("15:00:00", stampOf(2026, 12, 23, 15, 0, 0));
  setNow(2026, 12, 23, 15, 0, 0);
  QuestGame& g = launch(dealtBefore());
  const std::string dealt = PrefKeys::playerQuests.get();
  // The frame clock runs ahead of the device clock (a sped-up game): 10.5 s of frames, 2 s of clock.
  for (int i = 0; i < 630; ++i) {
    // True at steps 0, 158, 316 and 474, so the clock gains 4 x 0.5 = 2 s while 630 frames make
    // 10.5 s.
    if (i % 158 == 0) advance(0.5);
    g.backend.step(1);
  }
  EXPECT_EQ(PrefKeys::playerQuests.get(), dealt) << "not enabled before the clock says so";
  EXPECT_EQ(CloudVariables::canSpin.get(), 0);
  EXPECT_EQ(allowances(), 10);
  const std::string label = g.questLabel();
  // The countdown ends after 10 s of frames, when the clock has 10 - 2 = 8 s left; the last half
  // second of frames may take it to 7.
  EXPECT_THAT(label, ::testing::AnyOf("0:0:7", "0:0:8")) << "the remainder is taken from the clock again";
  EXPECT_FALSE(DailyRewardQuest::dailyRewardQuest->_timerComplete) << "and the countdown goes on";
  g.backend.runFor(1.0);
  EXPECT_NE(g.questLabel(), label);

  // The clock moves first, to 11 s past the start, so that when the countdown runs out again the
  // check finds the cooldown over.
  advance(9.0);
  g.backend.runFor(9.0);
  EXPECT_EQ(CloudVariables::canSpin.get(), 1);
  EXPECT_EQ(allowances(), 25);
  EXPECT_NE(CloudVariables::dateQuestNew.get(), stampOf(2026, 12, 23, 15, 0, 0)) << "new quests restarted it";
}

TEST_F(Timers, ClaimingTheSpinStartsTheWheelsCooldown) {
  launch();
  ASSERT_EQ(CloudVariables::canSpin.get(), 1);
  DailyReward::dailyReward->rewardClicked();
  EXPECT_EQ(CloudVariables::canSpin.get(), 0);
  EXPECT_EQ(CloudVariables::clickedWheel.get(), 1);
  EXPECT_EQ(CloudVariables::timer.get(), "15:00:00");
  EXPECT_EQ(CloudVariables::dateNew.get(), stampOf(2026, 12, 23, 15, 0, 0));
  // An exact comparison works because no frame runs between the click and this line.
  EXPECT_EQ(DailyReward::dailyReward->_remainingTime, 24 * kHour);
}

TEST_F(Timers, TheClockRechecksTheQuestTimerWhileItsLabelShowsThePlaceholder) {
  QuestGame& g = launch();
  g.backend.step(2);  // the menu is up: the re-check has started
  Text& label = *DailyRewardQuest::dailyRewardQuest->questTimeRemaining;
  // The three changes together imitate a timer that was not set up: not ready, placeholder on the
  // label and no saved start.
  DailyRewardQuest::dailyRewardQuest->_timerIsReady = false;  // as if never configured
  label.setText(". . .");
  CloudVariables::timerQuest.set("");
  const std::string before = PrefKeys::playerQuests.get();
  // Zero serves as a marker: a value of 5 afterwards can come just from the refill.
  PrefKeys::coinsAttempts.set(0);
  g.backend.runFor(5.2);
  EXPECT_EQ(PrefKeys::coinsAttempts.get(), 5) << "the quest check ran";
  EXPECT_NE(label.text(), ". . .");
  EXPECT_FALSE(before.empty());
}

// Parts are not padded with zeros, hours do not wrap at 24 and negative time reads as zero: 30
// hours and 61 seconds give 30:1:1.
TEST_F(Timers, ACountdownReadsWholeHoursMinutesAndSeconds) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  const Case cases[] = {
      {7 * 3600 + 5 * 60 + 9, "7:5:9"}, {24 * 3600, "24:0:0"}, {59, "0:0:59"}, {0, "0:0:0"}, {-5, "0:0:0"},
      {30 * 3600 + 61, "30:1:1"}};
  for (const auto& c : cases)
    EXPECT_EQ(CooldownTimer::countdownText(c.seconds * DateTime::TicksPerSecond), c.text) << c.seconds;
}

}  // namespace
}  // namespace marevo::test
