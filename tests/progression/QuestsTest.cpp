// Quests through the game: dealing from the pool of the best score, progress during runs, the
// in-a-row streaks, claiming, the saved lists, restoring after a restart and the menu notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "QuestWorld.h"
#include "progression/QuestsToLoad.h"
#include "progression/RewardsCanvas.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "support/LogCapture.h"

namespace marevo::test {
namespace {

using Quests = QuestWorld;

// Plays quests through the fixture's game: launch() builds the scene, pickups and stage changes
// feed the quests the fish holds, and dieWithScore() ends a run. Results are read from three
// places that must agree: the held quests, the labels and buttons of their slots, and the lists
// saved in the preferences. Tests that need known quests replace the catalogue before launch(),
// because the scene is built from it. Dealing does not fix the order, so slots are looked up with
// slotOf(). Saved indices are positions within one pool, and an unreadable list gives an empty
// vector here.
std::vector<int> savedIndices() {
  const auto saved = QuestsToLoad::fromJson(PrefKeys::playerQuests.get());
  return saved ? saved->questsToLoad : std::vector<int>{};
}

TEST_F(Quests, TheBestScoreChoosesThePoolTheThreeQuestsAreDealtFrom) {
  struct Case {
    int best;
    int pool;  // 0-based
  };
  // The edges are not alike: 100 still belongs to the first pool and 101 opens the second, while
  // 200, 300 and 400 each already open the next one.
  const Case cases[] = {{0, 0},   {100, 0}, {101, 1}, {199, 1}, {200, 2},
                        {299, 2}, {300, 3}, {399, 3}, {400, 4}, {2500, 4}};
  QuestGame& g = launch();
  for (const auto& c : cases) {
    CloudVariables::HighScore.set(c.best);
    // Deals again in the same game, so each case also replaces the quests of the case before it.
    g.giver->AcceptQuest();
    const std::vector<Quest>& pool = g.giver->pool(c.pool);
    ASSERT_EQ(g.pc->quests.size(), 3u) << c.best;
    const std::vector<int> indices = savedIndices();
    ASSERT_EQ(indices.size(), 3u) << PrefKeys::playerQuests.get();
    // A set drops repeats, so a size of three proves that no quest was dealt twice.
    EXPECT_EQ(std::set<int>(indices.begin(), indices.end()).size(), 3u) << "three distinct quests";
    for (std::size_t i = 0; i < 3; ++i) {
      // Compares addresses, not contents: the fish holds the pool's own Quest objects, so progress
      // made on a held quest is written into the pool entry.
      EXPECT_EQ(g.pc->quests[i].get(), &pool[static_cast<std::size_t>(indices[i])])
          << "slot " << i << " holds the saved quest of pool " << c.pool + 1 << " at best " << c.best;
      EXPECT_EQ(g.slot(static_cast<int>(i)).description->text(),
                pool[static_cast<std::size_t>(indices[i])].description[0]);
    }
    // The score is saved with the deal because the saved indices mean nothing without the pool
    // they were taken from.
    EXPECT_EQ(PrefKeys::savedFinalScore.get(), c.best);
  }
}

TEST_F(Quests, DealingWritesTheCompactListsAndStartsFromNothing) {
  QuestGame& g = launch();
  // Non-zero values are planted first, so the zeros checked below can only come from the deal.
  PrefKeys::scoreLastGame.set(333);
  PrefKeys::coinsLastGame.set(44);
  g.giver->AcceptQuest();
  const std::vector<int> dealt = savedIndices();
  ASSERT_EQ(dealt.size(), 3u);
  // The dealt indices go into questsToLoad in slot order, with questProgress left empty. The
  // progress and claimed records use the same form the other way round, with one number per slot.
  EXPECT_EQ(PrefKeys::playerQuests.get(), "{\"questsToLoad\":[" + std::to_string(dealt[0]) + "," +
                                              std::to_string(dealt[1]) + "," + std::to_string(dealt[2]) +
                                              "],\"questProgress\":[]}");
  EXPECT_EQ(PrefKeys::playerQuestsProgress.get(), R"({"questsToLoad":[],"questProgress":[0,0,0]})");
  EXPECT_EQ(PrefKeys::playerQuestsClaimed.get(), R"({"questsToLoad":[],"questProgress":[0,0,0]})");
  EXPECT_EQ(PrefKeys::scoreLastGame.get(), 0);
  EXPECT_EQ(PrefKeys::coinsLastGame.get(), 0);
  for (int i = 0; i < 3; ++i) {
    const Quest& q = *g.pc->quests[static_cast<std::size_t>(i)];
    EXPECT_TRUE(q.isActive);
    // The link runs both ways: the slot shows the quest, and the quest points back to the slot
    // that it updates.
    EXPECT_EQ(q.questDescription.get(), &g.slot(i));
    EXPECT_EQ(g.slot(i).progress->text(), "0");
    // The slider's range is the goal's target, so its value can be the plain count and needs no
    // scaling.
    EXPECT_FLOAT_EQ(g.slot(i).slider->maxValue(), static_cast<float>(q.goal.target()));
    EXPECT_EQ(g.slot(i).reward->text(), std::to_string(q.rewardCoin > 0 ? q.rewardCoin : q.rewardGem));
    EXPECT_EQ(g.slot(i).RewardsCoins(), q.rewardCoin > 0);
    EXPECT_EQ(g.slot(i).infinite->activeSelf(), q.infiniteOnly);
    EXPECT_TRUE(g.slot(i).inProgress->activeSelf());
  }
  // The same form with fixed numbers, since the dealt indices above differ from deal to deal.
  const QuestsToLoad example{{4, 0, 7}, {}};
  EXPECT_EQ(example.toJson(), R"({"questsToLoad":[4,0,7],"questProgress":[]})");
}

TEST_F(Quests, CoinQuestsCountSingleCoinsAndNotTheCoinsOfAChest) {
  catalogue = poolsOf(questJson("Coin", 3, 0, 0, 20, 0) + "," + questJson("CoinChest", 2, 0, 0, 30, 0) + "," +
                      questJson("Fish", 1, 0, 0, 0, 4));
  QuestGame& g = launch();
  g.startRun();
  g.pickChest();
  // The ten coins do reach the run's total, which shows that the Coin quest leaves them out on
  // purpose and that the chest was not simply missed.
  EXPECT_EQ(g.pc->currentLevelCoins, 10);
  EXPECT_EQ(g.quest(GoalType::Coin).goal.currentAmount, 0) << "a chest's ten coins are not single coins";
  EXPECT_EQ(g.quest(GoalType::CoinChest).goal.currentAmount, 1);
  g.pickChest(true);
  EXPECT_EQ(g.quest(GoalType::CoinChest).goal.currentAmount, 2) << "a chest of gems is a chest too";
  // The second chest meets the target of 2, and reaching the target is what clears isActive.
  EXPECT_FALSE(g.quest(GoalType::CoinChest).isActive) << "complete";
  g.pickCoin();
  g.pickCoin();
  EXPECT_EQ(g.quest(GoalType::Coin).goal.currentAmount, 2);
  EXPECT_EQ(g.slot(g.slotOf(GoalType::Coin)).progress->text(), "2");
  EXPECT_FLOAT_EQ(g.slot(g.slotOf(GoalType::Coin)).slider->value(), 2);
  g.pickFish();
  EXPECT_EQ(g.quest(GoalType::Fish).goal.currentAmount, 1);

  // Progress is saved by slot, so the expected list is filled through slotOf() and not in the
  // order the quests were written.
  std::vector<int> expected(3);
  expected[static_cast<std::size_t>(g.slotOf(GoalType::Coin))] = 2;
  expected[static_cast<std::size_t>(g.slotOf(GoalType::CoinChest))] = 2;
  expected[static_cast<std::size_t>(g.slotOf(GoalType::Fish))] = 1;
  // Read while the run is still going, so the saving cannot depend on the run's end.
  EXPECT_EQ(QuestsToLoad::fromJson(PrefKeys::playerQuestsProgress.get())->questProgress, expected)
      << "saved after every counted event";
}

TEST_F(Quests, ACompletedQuestBecomesClaimableAndTheBannerShowsForTwoSeconds) {
  catalogue = poolsOf(questJson("Coin", 2, 0, 0, 20, 0) + "," + questJson("CoinChest", 2, 0, 0, 30, 0) + "," +
                      questJson("Fish", 1, 0, 0, 0, 4));
  QuestGame& g = launch();
  g.startRun();
  Text& banner = *g.pc->questComplete;
  g.pickCoin();
  EXPECT_FALSE(banner.gameObject().activeSelf());
  g.pickCoin();
  ASSERT_TRUE(banner.gameObject().activeSelf());
  // The banner puts the quest's description before the word; questJson() uses the kind's name as
  // the first description, hence "Coin".
  EXPECT_EQ(banner.text(), "Coin Complete!");
  QuestDescription& slot = g.slot(g.slotOf(GoalType::Coin));
  EXPECT_TRUE(slot.claim->gameObject().activeSelf());
  EXPECT_FALSE(slot.inProgress->activeSelf());
  EXPECT_TRUE(g.giver->HasUnclaimedQuests());
  // A third coin against a target of 2: the count must stay at 2, since a completed quest is no
  // longer active.
  g.pickCoin();
  EXPECT_EQ(g.quest(GoalType::Coin).goal.currentAmount, 2) << "a complete quest stops counting";
  // The two waits bracket the two seconds: still shown after 1.9, gone after 2.1.
  g.backend.runFor(1.9);
  EXPECT_TRUE(banner.gameObject().activeSelf());
  g.backend.runFor(0.2);
  EXPECT_FALSE(banner.gameObject().activeSelf());
}

TEST_F(Quests, AnInARowQuestCountsOncePerRunWhateverFollows) {
  // For an in-a-row kind the first number is what one run needs and the second is how many runs:
  // three coins in each of two runs, and stage 2 in each of three runs with a score of at least
  // 100.
  catalogue = poolsOf(questJson("CoinsInARow", 3, 2, 0, 50, 0) + "," + questJson("Score2InARow", 1, 3, 100, 40, 0) +
                      "," + questJson("Score2", 5, 0, 0, 30, 0));
  QuestGame& g = launch();
  g.startRun();
  // Twelve coins are four times the three needed, yet they advance the streak by one only.
  for (int i = 0; i < 12; ++i) g.pickCoin();
  g.gm->Stage2();
  g.gm->Stage2();  // a stage reached twice (say after a revive) still counts once
  EXPECT_EQ(g.quest(GoalType::CoinsInARow).goal.currentAmount, 1);
  EXPECT_EQ(g.quest(GoalType::Score2InARow).goal.currentAmount, 1);
  EXPECT_EQ(g.quest(GoalType::Score2).goal.currentAmount, 2) << "the plain kind counts every time";
  // The score of 150 is above the 100 asked for, so the stage streak survives the end of the run
  // and can reach 2 in the next.
  g.dieWithScore(150);
  g.startRun();
  for (int i = 0; i < 5; ++i) g.pickCoin();
  g.gm->Stage2();
  EXPECT_EQ(g.quest(GoalType::CoinsInARow).goal.currentAmount, 2);
  // Complete at 2, the number of runs, and not at 3, the number of coins for a run.
  EXPECT_FALSE(g.quest(GoalType::CoinsInARow).isActive) << "two runs in a row: complete";
  EXPECT_EQ(g.quest(GoalType::Score2InARow).goal.currentAmount, 2);
}

TEST_F(Quests, AStreakNeedsEveryRunToReachTheScoreItAsksFor) {
  catalogue = poolsOf(questJson("Score3InARow", 1, 3, 250, 0, 10) + "," + questJson("CoinsInARow", 2, 3, 0, 50, 0) +
                      "," + questJson("Coin", 500, 0, 0, 30, 0));
  QuestGame& g = launch();
  // Plays one whole run. The stage changes are called by hand to match the score, because setting
  // the score label at the end does not pass through the stages.
  auto run = [&g](int score, int coins) {
    g.startRun();
    for (int i = 0; i < coins; ++i) g.pickCoin();
    // A score of 240 reaches stage 3 like 260 does, so the stage alone would keep the streak; only
    // the 250 asked for separates them.
    if (score >= 100) g.gm->Stage2();
    if (score >= 200) g.gm->Stage3();
    if (g.pc->died) return;  // not expected: the stage changes do not end runs
    g.dieWithScore(score);
  };
  struct Step {
    int score, coins;
    int streak, coinStreak;  // after the run
  };
  // 240 keeps neither the score streak (250 needed) nor, with one coin, the coin streak.
  const Step steps[] = {{260, 2, 1, 1}, {240, 1, 0, 0}, {270, 3, 1, 1}, {280, 2, 2, 2}};
  // The score streak goes 1, 0, 1, 2. The coin streak needs two coins a run, so 2, 1, 3 and 2
  // coins give the same series.
  for (const auto& s : steps) {
    run(s.score, s.coins);
    EXPECT_EQ(g.quest(GoalType::Score3InARow).goal.currentAmount, s.streak) << "after a run of " << s.score;
    EXPECT_EQ(g.quest(GoalType::CoinsInARow).goal.currentAmount, s.coinStreak) << "after a run of " << s.score;
    EXPECT_EQ(g.slot(g.slotOf(GoalType::Score3InARow)).progress->text(), std::to_string(s.streak));
  }
  EXPECT_TRUE(g.quest(GoalType::Score3InARow).isActive);
  // The third good run since the break lifts the streak from 2 to 3. Had the run of 260 still
  // counted, the quest would have been complete one run earlier.
  run(290, 2);
  EXPECT_FALSE(g.quest(GoalType::Score3InARow).isActive) << "260-240 broke it; 270, 280, 290 complete it";
  EXPECT_TRUE(g.slot(g.slotOf(GoalType::Score3InARow)).claim->gameObject().activeSelf());
}

TEST_F(Quests, ThreeRunsOfTheStreakScoreInARowCompleteIt) {
  catalogue = poolsOf(questJson("Score3InARow", 1, 3, 250, 0, 10) + "," + questJson("Coin", 500, 0, 0, 30, 0) + "," +
                      questJson("Fish", 5, 0, 0, 30, 0));
  QuestGame& g = launch();
  // The plain case with no break: each score is above 250, so the streak goes 1, 2, 3.
  for (int score : {260, 270, 280}) {
    g.startRun();
    g.gm->Stage2();
    g.gm->Stage3();
    g.dieWithScore(score);
  }
  EXPECT_EQ(g.quest(GoalType::Score3InARow).goal.currentAmount, 3);
  EXPECT_FALSE(g.quest(GoalType::Score3InARow).isActive);
}

TEST_F(Quests, ClaimingAGemQuestCreditsItsGemsOnceAndIsSaved) {
  catalogue = poolsOf(questJson("Fish", 1, 0, 0, 0, 10) + "," + questJson("Coin", 50, 0, 0, 30, 0) + "," +
                      questJson("CoinChest", 5, 0, 0, 30, 0));
  QuestGame& g = launch();
  g.startRun();
  g.pickFish();
  g.dieWithScore(40);
  g.gm->mainMenu(false);
  const int i = g.slotOf(GoalType::Fish);
  QuestDescription& slot = g.slot(i);
  ASSERT_TRUE(slot.CheckIfNeedsClaiming());
  EXPECT_FALSE(slot.RewardsCoins());
  // Both balances are read just before the claim, so the checks compare differences and do not
  // depend on what the run earned.
  const std::int64_t gems = CloudVariables::Gems.get();
  const std::int64_t coins = CloudVariables::Coins.get();

  // The claim goes through real clicks, so the screen has to be opened first; each click is
  // followed by a step before the next check.
  ASSERT_TRUE(g.engine.ui().clickPath("MenuCanvas/QuestsButton"));
  g.backend.step(1);
  // The button's path contains the slot number, which changes with the deal.
  ASSERT_TRUE(g.engine.ui().clickPath("QuestsCanvas/Card/Quest" + std::to_string(i) + "/Claim"));
  g.backend.step(1);
  EXPECT_EQ(CloudVariables::Gems.get(), gems + 10);
  EXPECT_EQ(CloudVariables::Coins.get(), coins);
  EXPECT_TRUE(slot.IsQuestClaimed());
  EXPECT_FALSE(slot.claim->gameObject().activeSelf());
  EXPECT_FALSE(g.giver->HasUnclaimedQuests());
  std::vector<int> claimed(3, 0);
  claimed[static_cast<std::size_t>(i)] = 1;
  EXPECT_EQ(QuestsToLoad::fromJson(PrefKeys::playerQuestsClaimed.get())->questProgress, claimed);

  testing::LogCapture log;
  // Calls the method directly, since the claim button is hidden by now. The refusal must therefore
  // sit in ClaimReward() itself and not just in the hidden button.
  slot.ClaimReward();  // pressed again by path
  EXPECT_EQ(CloudVariables::Gems.get(), gems + 10) << "a claimed quest pays once";
  EXPECT_TRUE(log.any("already claimed"));
}

TEST_F(Quests, AClaimShowsTheRewardsPopupWhoseAdvertisementDoublesIt) {
  catalogue = poolsOf(questJson("Fish", 1, 0, 0, 0, 10) + "," + questJson("Coin", 50, 0, 0, 30, 0) + "," +
                      questJson("CoinChest", 5, 0, 0, 30, 0));
  QuestGame& g = launch();
  // The popup without a fish, as the results screens lay it out.
  GameObject& popup = UiBuild::canvas(g.engine.createObject("RewardsPopupNoSkin"), 40);
  RewardsCanvas& layout = popup.addComponent<RewardsCanvas>();
  layout.coins = UiBuild::panel(popup, "Coins", {}, Color::white());
  layout.gems = UiBuild::panel(popup, "Gems", {}, Color::white());
  layout.coinsText = UiBuild::label(*layout.coins, "Text", {}, "", 40, Color::white(), TextAlignment::MiddleCenter);
  layout.gemsText = UiBuild::label(*layout.gems, "Text", {}, "", 40, Color::white(), TextAlignment::MiddleCenter);
  // Its advertisement button, told by the network when the "doubleRewards" advertisement ends.
  GameObject& watch = popup.createChild("WatchAd");
  watch.addComponent<Button>();
  RewardedAd& doubling = watch.addComponent<RewardedAd>();
  // The same placement id is passed to onAdFinished() below, in place of a real advertisement.
  doubling.myPlacementId = std::string(AdPlacements::doubleRewards);
  doubling.doubleRewardsNoFish = true;
  // Starts hidden, so finding it active later proves that the claim opened it.
  popup.setActive(false);
  // The claim finds the popup through this field, so it must be set before ClaimReward() is
  // called.
  g.utils->rewardsPopupNoSkin = popup;

  g.startRun();
  g.pickFish();
  g.dieWithScore(10);
  g.gm->mainMenu(false);
  // Opens the quests screen, so the last check can tell that it is still up after the popup
  // closes.
  ASSERT_TRUE(g.engine.ui().clickPath("MenuCanvas/QuestsButton"));
  const std::int64_t gems = CloudVariables::Gems.get();
  g.slot(g.slotOf(GoalType::Fish)).ClaimReward();
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_TRUE(layout.gems->activeSelf());
  EXPECT_FALSE(layout.coins->activeSelf());
  EXPECT_EQ(layout.gemsText->text(), "10");
  EXPECT_EQ(CloudVariables::Gems.get(), gems + 10) << "credited at once";

  // The advertisement adds the reward a second time on top of the first credit: 10 at the claim
  // and 10 now make 20.
  doubling.onAdFinished(std::string(AdPlacements::doubleRewards), ShowResult::Finished);  // watched to its end
  EXPECT_EQ(CloudVariables::Gems.get(), gems + 20);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_TRUE(g.gm->questCanvas->activeSelf()) << "the quests screen stays; no results start from it";
}

TEST_F(Quests, ARestartRestoresTheSameQuestsProgressAndClaims) {
  catalogue = poolsOf(questJson("Fish", 1, 0, 0, 0, 10) + "," + questJson("Coin", 3, 0, 0, 30, 0) + "," +
                      questJson("CoinChest", 5, 0, 0, 30, 0));
  // The game is reached through the fixture's pointer here, because restart() destroys it and a
  // reference kept from this launch would dangle.
  launch();
  game->startRun();
  game->pickFish();
  game->pickCoin();
  game->pickCoin();
  game->pickCoin();
  game->pickChest();
  game->dieWithScore(20);
  // The game closes with one quest in each state: Fish claimed, Coin complete but unclaimed,
  // CoinChest at 1 of 5.
  game->slot(game->slotOf(GoalType::Fish)).ClaimReward();
  const std::string dealt = PrefKeys::playerQuests.get();
  // Slot numbers and the saved text are copied out now, for comparison with the next launch.
  const int fish = game->slotOf(GoalType::Fish), coin = game->slotOf(GoalType::Coin),
            chest = game->slotOf(GoalType::CoinChest);
  advance(3 * 3600);

  QuestGame& g = restart();
  EXPECT_EQ(PrefKeys::playerQuests.get(), dealt) << "no new deal within the cooldown";
  ASSERT_EQ(g.pc->quests.size(), 3u);
  EXPECT_EQ(g.slotOf(GoalType::Fish), fish);
  EXPECT_EQ(g.slotOf(GoalType::Coin), coin);
  EXPECT_EQ(g.slotOf(GoalType::CoinChest), chest);
  EXPECT_TRUE(g.slot(fish).IsQuestClaimed());
  EXPECT_FALSE(g.quest(GoalType::Fish).isActive);
  EXPECT_TRUE(g.slot(coin).claim->gameObject().activeSelf()) << "complete, not yet claimed";
  EXPECT_FALSE(g.quest(GoalType::Coin).isActive);
  EXPECT_EQ(g.quest(GoalType::CoinChest).goal.currentAmount, 1);
  EXPECT_TRUE(g.quest(GoalType::CoinChest).isActive);
  EXPECT_EQ(g.slot(chest).progress->text(), "1");
  EXPECT_TRUE(g.slot(chest).inProgress->activeSelf());
  EXPECT_TRUE(g.giver->HasUnclaimedQuests());

  g.startRun();
  g.pickChest();
  // From the restored 1 to 2, so the saved progress is a live count again and not just a number on
  // a label.
  EXPECT_EQ(g.quest(GoalType::CoinChest).goal.currentAmount, 2) << "the restored quest counts on";
}

TEST_F(Quests, TheGameSceneBuiltAgainShowsTheKeptQuestsAndCountsOn) {
  catalogue = poolsOf(questJson("Coin", 5, 0, 0, 20, 0) + "," + questJson("CoinChest", 5, 0, 0, 30, 0) + "," +
                      questJson("Fish", 2, 0, 0, 0, 4));
  QuestGame& g = launch();
  g.startRun();
  g.pickCoin();
  g.pickCoin();
  g.dieWithScore(10);
  // Only the slot number and the saved text are kept across the rebuild, since the scene's slots
  // and fish are created anew.
  const int coin = g.slotOf(GoalType::Coin);
  const std::string progress = PrefKeys::playerQuestsProgress.get();

  // Builds the scene again within the same launch: the engine and its preferences stay, while the
  // fixture's pointers move to the new objects.
  g.loadGameScene();
  EXPECT_EQ(PrefKeys::playerQuestsProgress.get(), progress);
  ASSERT_EQ(g.pc->quests.size(), 3u) << "the new fish holds the kept quests";
  EXPECT_EQ(g.slotOf(GoalType::Coin), coin);
  EXPECT_EQ(g.slot(coin).description->text(), "Coin");
  EXPECT_EQ(g.slot(coin).progress->text(), "2");
  g.startRun();
  g.pickCoin();
  // The new slot goes from 2 to 3, so the kept quest now updates the new label and no longer the
  // old one.
  EXPECT_EQ(g.slot(coin).progress->text(), "3");
  EXPECT_EQ(QuestsToLoad::fromJson(PrefKeys::playerQuestsProgress.get())->questProgress[static_cast<std::size_t>(coin)],
            3);
}

TEST_F(Quests, UnreadableSavedListsRestoreNothingAndTheQuestTimerDealsAfresh) {
  auto prefs = std::make_unique<MemoryPreferenceStore>();
  // The text lacks its closing brace, so it cannot be parsed. The keys are written by name
  // straight into the store, because no engine exists yet.
  prefs->setString(PrefKeys::playerQuests.name, "{\"questsToLoad\":[1,1,99]");
  prefs->setInt(PrefKeys::savedFinalScore.name, 0);
  CloudVariables::timerQuest.set("14:00:00");
  // The date lies one hour before the fixture's clock of 15:00, so the launch finds a saved timer
  // state and not an empty one.
  CloudVariables::dateQuestNew.set(stampOf(2026, 12, 23, 14, 0, 0));
  // Must exist before launch(), as the message is logged while the scene starts.
  testing::LogCapture log;
  QuestGame& g = launch(std::move(prefs));
  EXPECT_TRUE(log.any("not a saved quest list"));
  ASSERT_EQ(g.pc->quests.size(), 3u) << "a player is never left without quests";
  EXPECT_EQ(savedIndices().size(), 3u);
}

TEST_F(Quests, TheMenuNoticeShowsOnlyTheQuestsThatAdvancedAndAnimatesTheGain) {
  catalogue = poolsOf(questJson("Coin", 10, 0, 0, 20, 0) + "," + questJson("CoinChest", 5, 0, 0, 30, 0) + "," +
                      questJson("Fish", 2, 0, 0, 0, 4));
  QuestGame& g = launch();
  // A run without pickups comes first, to show that returning to the menu is not enough to bring
  // up a notice row.
  g.startRun();
  g.gm->mainMenu(false);
  g.backend.step(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.noticeSlot(i).gameObject().activeSelf()) << "nothing advanced";

  g.startRun();
  for (int i = 0; i < 4; ++i) g.pickCoin();
  g.dieWithScore(10);
  g.gm->mainMenu(false);
  g.backend.step(1);
  const int coin = g.slotOf(GoalType::Coin);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.noticeSlot(i).gameObject().activeSelf(), i == coin) << "slot " << i;
  QuestDescription& shown = g.noticeSlot(coin);
  EXPECT_EQ(shown.description->text(), "Coin");
  // The row opens at the old value of 0 although the quest already stands at 4, then moves up to
  // it.
  EXPECT_EQ(shown.progress->text(), "0") << "the gain starts from the last load";
  EXPECT_FLOAT_EQ(shown.slider->value(), 0);
  g.backend.runFor(0.7);
  EXPECT_FLOAT_EQ(shown.slider->value(), 0) << "a short wait first";
  // About 1.3 seconds after the row opened, so the slider must be strictly between 0 and 4; after
  // one more second it has arrived.
  g.backend.runFor(0.6);
  const float midway = shown.slider->value();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 4);
  g.backend.runFor(1.0);
  EXPECT_FLOAT_EQ(shown.slider->value(), 4);
  EXPECT_EQ(shown.progress->text(), "4");
  // The shown value becomes the new starting point. The next visit to the menu finds 4 against 4,
  // no gain, and keeps the row hidden.
  EXPECT_EQ(g.giver->beforeValues[static_cast<std::size_t>(coin)], 4);

  g.startRun();
  g.gm->mainMenu(false);
  g.backend.step(1);
  EXPECT_FALSE(g.noticeSlot(coin).gameObject().activeSelf()) << "shown once per gain";
}

TEST_F(Quests, AQuestCompletedInTheLastRunCanBeClaimedFromTheMenuNotice) {
  catalogue = poolsOf(questJson("Coin", 2, 0, 0, 25, 0) + "," + questJson("CoinChest", 5, 0, 0, 30, 0) + "," +
                      questJson("Fish", 2, 0, 0, 0, 4));
  QuestGame& g = launch();
  g.startRun();
  g.pickCoin();
  g.pickCoin();
  g.dieWithScore(12);
  g.gm->mainMenu(false);
  g.backend.step(1);
  const int i = g.slotOf(GoalType::Coin);
  QuestDescription& notice = g.noticeSlot(i);
  ASSERT_TRUE(notice.gameObject().activeSelf());
  EXPECT_TRUE(notice.claim->gameObject().activeSelf());
  // Read after the run, so the coins picked up in it do not enter the difference of 25.
  const std::int64_t coins = CloudVariables::Coins.get();
  ASSERT_TRUE(g.engine.ui().clickPath("MenuCanvas/QuestNotice/Row" + std::to_string(i) + "/Slot/Claim"));
  EXPECT_EQ(CloudVariables::Coins.get(), coins + 25);
  EXPECT_TRUE(notice.IsQuestClaimed());
  // The notice row and the quests screen are two slots for one quest, so a claim made in either
  // must show in both.
  EXPECT_TRUE(g.slot(i).IsQuestClaimed()) << "the quests screen shows it claimed too";
  std::vector<int> claimed(3, 0);
  claimed[static_cast<std::size_t>(i)] = 1;
  EXPECT_EQ(QuestsToLoad::fromJson(PrefKeys::playerQuestsClaimed.get())->questProgress, claimed);
  // Claims again through the other slot, which must refuse as well, or the quest would pay 25
  // twice.
  g.slot(i).ClaimReward();
  EXPECT_EQ(CloudVariables::Coins.get(), coins + 25) << "once";
}

TEST_F(Quests, TheMenuBadgeShowsWhileARewardWaits) {
  catalogue = poolsOf(questJson("Coin", 1, 0, 0, 20, 0) + "," + questJson("CoinChest", 5, 0, 0, 30, 0) + "," +
                      questJson("Fish", 2, 0, 0, 0, 4));
  QuestGame& g = launch();
  GameObject* badge = g.menu->find("QuestsButton/Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->activeSelf()) << "nothing to claim";
  g.startRun();
  // The target is 1, so a single coin completes the quest and leaves a reward waiting.
  g.pickCoin();
  g.dieWithScore(5);
  g.gm->mainMenu(false);
  g.backend.step(1);
  EXPECT_TRUE(badge->activeSelf());
  g.slot(g.slotOf(GoalType::Coin)).ClaimReward();
  // The badge needs only a frame to follow the claim; the menu is not opened again.
  g.backend.step(1);
  EXPECT_FALSE(badge->activeSelf()) << "claimed while the menu stays up";
}

}  // namespace
}  // namespace marevo::test
