// The end of a run through the real results side: which screen follows, the XP count with its
// level boundaries, the stacked level-up popups and what each credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/services/LocalGamesService.h"

#include "progression/GameOverUIAnimationsNoSkin.h"
#include "progression/ResultsScene.h"

namespace marevo::test {
namespace {

// Plays runs to their end against the built results scene and checks both what the player sees and
// what lands in the record. A test sets the saved XP, calls build() and then endRun(), which
// crashes the fish and waits out the end step. Coins or a caught fish open a rewards popup first;
// without them the run goes straight to the XP count. The record has to be set before endRun,
// because the level is worked out from it there. Where a test loops over several cases, the scene
// is built once and shared.
struct Arithmetic {
  const char* name;
  int xpBefore;
  int score;
  std::vector<std::string> popupLevels;  // oldest first; the last one is in front
  // XP still to count once the current level is filled. From 190 XP the player has 90 of level 2's
  // 150, so 60 of a 200 score fill it and 140 remain.
  int remainder;                         // right after the count starts
  // A step takes 3 s and covers at most one level, so 350 left after the first level means three
  // steps and 9.3 s with the margin.
  double settleSeconds;                  // until the last 3-s step has ended
  const char* currentLevel;
  const char* nextLevel;
  float bar;
  bool xpLabelsShown;
};

// TEST_P needs a fixture with a parameter; the tests written with TEST_F further down use
// ResultsScene itself.
class ResultsArithmetic : public ResultsScene, public ::testing::WithParamInterface<Arithmetic> {};

// Checks in two stages: the credit, popups and remainder while the count is still in its first
// step, then the labels and bar after it has settled. Moving the first group below the wait would
// no longer show that those happen at once.
TEST_P(ResultsArithmetic, CountsLevelsAndStacksPopups) {
  const Arithmetic& c = GetParam();
  CloudVariables::XP.set(c.xpBefore);
  build();
  endRun(c.score, 0);
  EXPECT_FALSE(shown("RewardsCanvasNoSkin")) << "no coins and no fish: straight to the results";
  // The level-up popups cover the results screen; without one it shows.
  EXPECT_EQ(shown("ResultsCanvas"), c.popupLevels.empty());
  // The record already holds the full sum although the bar is still moving: 40 + 60 reads 100
  // here, so the animation follows the credit and does not make it.
  EXPECT_EQ(CloudVariables::XP.get(), c.xpBefore + c.score) << "the run's XP is its score, once";

  std::vector<std::string> levels;
  for (LevelUpCanvas* p : popups()) levels.push_back(p->level->text());
  EXPECT_EQ(levels, c.popupLevels);
  // For 450 from 0 the first step takes 100, which leaves 350. Later steps change this field, so
  // it is read before the wait.
  EXPECT_EQ(noSkinAnimator().remainderToAdd, c.remainder);

  seconds(c.settleSeconds);
  GameOverUIAnimations& a = noSkinAnimator();
  EXPECT_EQ(a.currentLevel->text(), c.currentLevel);
  EXPECT_EQ(a.nextLevel->text(), c.nextLevel);
  EXPECT_NEAR(a.slider->value(), c.bar, 1e-4f);
  EXPECT_EQ(a.currentXP->gameObject().activeSelf(), c.xpLabelsShown);
  EXPECT_EQ(a.afterGameOverScore->text(), std::to_string(c.score));
  // A delayed call still queued would mean that the count had not finished and that the values
  // above were read too early.
  EXPECT_EQ(Invoker::pending(), 0) << "no step left waiting";
}

// The names become test names, so they must be unique and hold just letters, digits and
// underscores. A new row needs its remainder and settle time worked out from the level sizes in
// the data: 100 for level 1, 150 for level 2, 200 for level 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsArithmetic,
    ::testing::Values(
        // 40 of 100 and 60 more: exactly one level-up, nothing left; the bar resets and stays at 0.
        Arithmetic{"OneLevelNothingLeft", 40, 60, {"2"}, 0, 3.2, "2", "3", 0.0f, true},
        // Within level 1: the bar fills to 60 / 100.
        Arithmetic{"WithinALevel", 0, 60, {}, 0, 3.2, "1", "2", 0.6f, true},
        // 450 from 0 reaches level 4 exactly: three popups at once, the bar completes three times.
        Arithmetic{"ThreeLevelsAtOnce", 0, 450, {"2", "3", "4"}, 350, 9.3, "4", "5", 0.0f, true},
        // 90 of level 2's 150 and 200 more: level 3 with 140 of 200.
        Arithmetic{"PartThroughTheNext", 190, 200, {"3"}, 140, 6.3, "3", "4", 0.7f, true},
        // Level 29 to the top: one popup, then the top-level labels.
        Arithmetic{"ToTheTop", 23100, 200, {"30"}, 100, 3.2, "30", "Max", 1.0f, false},
        // Already at the top: XP still counts, no popup, no number read from "Max".
        Arithmetic{"AtTheTop", 23200, 50, {}, 0, 3.2, "30", "Max", 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScene, AfterALevelBoundaryTheXPCountStartsAtZeroAndCountsUp) {
  CloudVariables::XP.set(40);
  build();
  endRun(90, 0);  // 40 of 100 and 90 more: level 2 with 30 of 150
  GameOverUIAnimations& a = noSkinAnimator();
  std::vector<int> afterBoundary;
  // 420 frames are 7 s at 60 a second, enough for the two 3-s steps: 40 up to 100, then 0 up to
  // 30.
  for (int f = 0; f < 60 * 7; ++f) {
    frames(1);
    // Sampling starts when the level label turns to 2. The numbers of level 1 would climb towards
    // 100 and then fall to 0, which would fail the sorted check.
    if (a.currentLevel->text() == "2") afterBoundary.push_back(std::stoi(a.currentXP->text()));
  }
  // front() and back() are undefined on an empty vector, so the test stops here if the label never
  // reached 2.
  ASSERT_FALSE(afterBoundary.empty());
  EXPECT_EQ(afterBoundary.front(), 0);
  EXPECT_TRUE(std::is_sorted(afterBoundary.begin(), afterBoundary.end())) << "it never counts down";
  EXPECT_EQ(afterBoundary.back(), 30);
}

// 450 XP crosses the boundaries of levels 2, 3 and 4, which are reward rows 0, 1 and 2: the row is
// the level minus two.
TEST_F(ResultsScene, EachPopupCreditsItsRowOnceAndTheNewestIsInFront) {
  build();
  const auto& rows = content.levels.rewards;
  endRun(450, 0);
  auto shownPopups = popups();
  ASSERT_EQ(shownPopups.size(), 3u);
  // The expected totals are summed from the loaded table, so changing a reward in the data does
  // not break the test.
  std::int64_t coins = 0, gems = 0, magnets = 0, shields = 0, headstarts = 0;
  for (int r = 0; r < 3; ++r) {
    coins += rows[r].Coins;
    gems += rows[r].Gems;
    magnets += rows[r].magnet;
    shields += rows[r].shield;
    headstarts += rows[r].headstart;
  }
  // Compared with the sums alone, so the record has to start at zero for these currencies.
  EXPECT_EQ(CloudVariables::Coins.get(), coins);
  EXPECT_EQ(CloudVariables::Gems.get(), gems);
  EXPECT_EQ(CloudVariables::Magnets.get(), magnets);
  EXPECT_EQ(CloudVariables::Shields.get(), shields);
  EXPECT_EQ(CloudVariables::Headstarts.get(), headstarts);
  EXPECT_FALSE(shown("ResultsCanvas")) << "the popups cover the results";

  // A row with nothing of a kind hides that kind.
  LevelUpCanvas& level2 = *shownPopups[0];
  // The label's parent is the group that gets hidden, not the label itself.
  EXPECT_EQ(level2.gems->gameObject().parent()->activeSelf(), rows[0].Gems > 0);

  // Receiving the newer popups closes only them; the first brings the results back.
  press(shownPopups[2]->receive->gameObject().path());
  // The order is newest to oldest, because a later popup lies in front of the earlier ones.
  press(shownPopups[1]->receive->gameObject().path());
  EXPECT_FALSE(shown("ResultsCanvas"));
  press(shownPopups[0]->receive->gameObject().path());
  frames(1);
  EXPECT_TRUE(shown("ResultsCanvas"));
  EXPECT_TRUE(popups().empty());
  // Three 3-s steps end within 10 s, so this runs past the boundaries the bar still has to cross;
  // crossing them must not credit the rows again.
  seconds(10);
  EXPECT_EQ(CloudVariables::Coins.get(), coins) << "nothing credited twice";
}

// Progress is the level reached as a percentage of the achievement's level: level 4 gives 4 / 5 =
// 80 and 4 / 10 = 40.
TEST_F(ResultsScene, EachLevelReachedIsReportedToTheLevelAchievements) {
  LocalGamesService games;  // progress in memory
  GamesService::use(&games);
  build();
  endRun(450, 0);  // levels 2, 3 and 4
  EXPECT_DOUBLE_EQ(games.progress("level5"), 80.0);
  EXPECT_DOUBLE_EQ(games.progress("level10"), 40.0);
  EXPECT_DOUBLE_EQ(games.progress("level30"), 4.0 / 30.0 * 100.0);
  // The service is a local of this test, so its pointer has to be withdrawn before it goes out of
  // scope. The checks above are non-fatal, which lets control get here after a failure.
  GamesService::use(nullptr);
}

TEST_F(ResultsScene, AFishLevelGrantsTheSkinAndOffersIt) {
  // Level 5 gives a fish: from the start of level 4 (450 XP) with 250 more.
  CloudVariables::XP.set(450);
  build();
  // Row 3 belongs to level 5, as row 0 belongs to level 2.
  const LevelUpReward& row = content.levels.rewards[3];
  ASSERT_NE(row.fish, 0) << "the table gives a fish at level 5";
  endRun(250, 0);
  auto shownPopups = popups();
  ASSERT_EQ(shownPopups.size(), 1u);
  LevelUpCanvas& p = *shownPopups[0];
  EXPECT_EQ(p.skin, row.fish);
  EXPECT_TRUE(UtilsSingleton::PlayerHasSkin(row.fish));
  // The pointer is tested before it is followed, so a popup without this button fails the test
  // instead of crashing it.
  ASSERT_TRUE(p.useSkin && p.useSkin->gameObject().activeSelf());
  press(p.useSkin->gameObject().path());
  EXPECT_EQ(CloudVariables::SkinChosen.get(), row.fish);
  EXPECT_FALSE(p.useSkin->gameObject().activeSelf());
}

// The boundary counts as reached: 40 + 60 = 100 levels up, 40 + 59 = 99 does not. At 23200 the
// next level reads "Max", which must not be parsed as a number.
TEST_F(ResultsScene, CheckIfWillLevelUpReadsNoNumberAtTheTop) {
  struct Case {
    int xp, score;
    bool levelsUp;
  };
  for (const Case& c : {Case{40, 60, true}, Case{40, 59, false}, Case{23200, 500, false}}) {
    CloudVariables::XP.set(c.xp);
    // ls is null until the first build, so later cases reuse the scene rather than stacking a
    // second set of screens.
    if (!ls) build();
    // The level is derived from the saved XP, so this has to follow XP.set in each round.
    ls->setUserLevel();
    setScore(c.score);
    noSkinAnimator().score->setText(std::to_string(c.score));
    EXPECT_EQ(noSkinAnimator().CheckIfWillLevelUp(), c.levelsUp) << c.xp << " + " << c.score;
  }
}

// ---------------------------------------------------------------- the rewards popup

TEST_F(ResultsScene, ARunWithNothingGoesStraightToTheResults) {
  build();
  // 20 XP is short of the 100 that level 2 takes, so no level-up popup covers the results.
  endRun(20, 0);
  EXPECT_FALSE(shown("RewardsCanvas"));
  EXPECT_FALSE(shown("RewardsCanvasNoSkin"));
  EXPECT_TRUE(shown("ResultsCanvas"));
  EXPECT_EQ(label("ResultsCanvas/Card/Score").text(), "20");
}

TEST_F(ResultsScene, CoinsOfferToDoubleThemAndDecliningKeepsWhatWasCredited) {
  build();
  endRun(20, 7);
  ASSERT_TRUE(shown("RewardsCanvasNoSkin"));
  EXPECT_FALSE(shown("ResultsCanvas"));
  EXPECT_EQ(label("RewardsCanvasNoSkin/Card/Coins/Value").text(), "7");
  EXPECT_FALSE(shown("RewardsCanvasNoSkin/Card/Gems"));
  EXPECT_TRUE(shown("RewardsCanvasNoSkin/Card/WatchAd/DoubleCoins"));
  EXPECT_FALSE(shown("RewardsCanvasNoSkin/Card/WatchAd/DoubleGems"));
  // The button shows the total after doubling, not the extra: 7 are already credited and 7 more
  // would follow.
  EXPECT_EQ(label("RewardsCanvasNoSkin/Card/WatchAd/DoubleCoins/Amount").text(), "14");
  EXPECT_EQ(label("RewardsCanvasNoSkin/Card/Keep/Content/Amount").text(), "7");
  EXPECT_EQ(CloudVariables::Coins.get(), 7) << "picked-up coins are credited at once";

  // Pressed without the wait that watchDoublingAd() makes for the placement to load.
  press("RewardsCanvasNoSkin/Card/WatchAd");  // none loaded yet: the no-ads panel, nothing credited
  EXPECT_TRUE(shown("NoAdsCanvas"));
  EXPECT_TRUE(shown("RewardsCanvasNoSkin"));
  EXPECT_EQ(CloudVariables::Coins.get(), 7);
  press("NoAdsCanvas/Card/Ok");

  press("RewardsCanvasNoSkin/Card/Keep");
  EXPECT_FALSE(shown("RewardsCanvasNoSkin"));
  EXPECT_TRUE(shown("ResultsCanvas"));
  EXPECT_EQ(CloudVariables::Coins.get(), 7);
  EXPECT_EQ(CloudVariables::XP.get(), 20);
}

TEST_F(ResultsScene, TheAdvertisementCreditsTheCoinsASecondTime) {
  build();
  endRun(20, 7);
  watchDoublingAd();
  EXPECT_EQ(CloudVariables::Coins.get(), 14);
  EXPECT_EQ(pc->coinsGatheredText->text(), "14");
  EXPECT_FALSE(shown("RewardsCanvasNoSkin"));
  EXPECT_TRUE(shown("ResultsCanvas"));
  // The pending amount is cleared with the grant, so nothing is left over to be paid again.
  EXPECT_EQ(utils->coinsToReward, 0);
}

// Traced for the common skin: 5 coins are credited at pickup, the popup shows 5 + 30 = 35 and the
// button 70. The advertisement then adds 5 + 60, which brings the record to 70.
TEST_F(ResultsScene, ADuplicateFishBecomesCoinsOnlyThroughTheAdvertisement) {
  struct Case {
    const char* name;
    int skin;
    int d;
  };
  // Skin 1 is common, 7 uncommon, 13 rare, 22 epic, 28 legendary.
  for (const Case& c : {Case{"common", 1, 30}, Case{"uncommon", 7, 60}, Case{"rare", 13, 100}, Case{"epic", 22, 150},
                        Case{"legendary", 28, 300}}) {
    SCOPED_TRACE(c.name);
    // Owned skins are a comma-separated list of indices; with the caught one already in it, the
    // fish counts as a duplicate.
    CloudVariables::FishSkins.set("0," + std::to_string(c.skin));
    CloudVariables::Coins.set(0);
    CloudVariables::XP.set(0);  // no level-up rewards in the count
    if (!ls) build();
    // The rounds share one player, and the round before ended with it dead.
    pc->restartPlayer();
    endRun(20, 5, c.skin);
    ASSERT_TRUE(shown("RewardsCanvas"));
    EXPECT_EQ(label("RewardsCanvas/Card/Coins/Value").text(), std::to_string(5 + c.d)) << "coins + d";
    EXPECT_EQ(label("RewardsCanvas/Card/Duplicate").text(), UtilsSingleton::SkinAlreadyOwned(c.d));
    EXPECT_TRUE(shown("RewardsCanvas/Card/WatchAd/DoubleCoins"));
    EXPECT_FALSE(shown("RewardsCanvas/Card/WatchAd/GetSkin"));
    EXPECT_EQ(label("RewardsCanvas/Card/WatchAd/DoubleCoins/Amount").text(), std::to_string(2 * 5 + 2 * c.d));
    watchDoublingAd();
    EXPECT_EQ(CloudVariables::Coins.get(), 5 + 5 + 2 * c.d) << "coins + 2d more";
    EXPECT_EQ(CloudVariables::FishSkins.get(), "0," + std::to_string(c.skin)) << "no skin added";
    EXPECT_FALSE(utils->gotASkin);
    EXPECT_TRUE(shown("ResultsCanvas"));
    // Left on, this screen would satisfy the next round's ResultsCanvas check before that round
    // had opened it.
    pc->gameOverUICanvasNoSkin->setActive(false);
  }
}

TEST_F(ResultsScene, DecliningADuplicateGainsNothingMore) {
  CloudVariables::FishSkins.set("0,1");
  build();
  endRun(20, 5, 1);
  press("RewardsCanvas/Card/Keep");
  // The 5 picked-up coins stay, but the 30 for a common duplicate are not paid.
  EXPECT_EQ(CloudVariables::Coins.get(), 5);
  EXPECT_TRUE(shown("ResultsCanvas"));
}

TEST_F(ResultsScene, ANewFishIsGrantedOnlyThroughTheAdvertisement) {
  build();
  endRun(20, 0, 3);
  ASSERT_TRUE(shown("RewardsCanvas"));
  EXPECT_TRUE(shown("RewardsCanvas/Card/WatchAd/GetSkin")) << "no coins: get the fish";
  EXPECT_FALSE(shown("RewardsCanvas/Card/Duplicate"));
  EXPECT_TRUE(shown("RewardsCanvas/Card/Keep/NoThanks"));
  EXPECT_EQ(label("RewardsCanvas/Card/FishStage/Name").text(), content.catalogue.skins[3].name);
  press("RewardsCanvas/Card/Keep");
  // Showing the fish in the popup must not add it to the owned skins.
  EXPECT_FALSE(UtilsSingleton::PlayerHasSkin(3));
  EXPECT_TRUE(shown("ResultsCanvas")) << "declined: the no-skin results";
  EXPECT_FALSE(shown("ResultsSkinCanvas"));
}

TEST_F(ResultsScene, AFishWithCoinsDoubledGivesTheSkinScreen) {
  build();
  endRun(20, 4, 3);
  EXPECT_TRUE(shown("RewardsCanvas/Card/WatchAd/GetSkinAndDoubleCoins"));
  EXPECT_EQ(label("RewardsCanvas/Card/WatchAd/GetSkinAndDoubleCoins/Amount").text(), "8");
  watchDoublingAd();
  EXPECT_TRUE(UtilsSingleton::PlayerHasSkin(3));
  // This flag goes with the skin version of the results; the duplicate case above leaves it false
  // and gets the plain one.
  EXPECT_TRUE(utils->gotASkin);
  EXPECT_EQ(CloudVariables::Coins.get(), 8);
  EXPECT_TRUE(shown("ResultsSkinCanvas"));
  EXPECT_FALSE(shown("ResultsCanvas"));
  EXPECT_EQ(label("ResultsSkinCanvas/Card/FishName").text(), content.catalogue.skins[3].name);
  ASSERT_TRUE(shown("ResultsSkinCanvas/Card/UseSkin"));
  press("ResultsSkinCanvas/Card/UseSkin");
  EXPECT_EQ(CloudVariables::SkinChosen.get(), 3);
  EXPECT_EQ(CloudVariables::XP.get(), 20);
}

// 90 + 30 = 120 passes the 100 of level 2, so one popup covers the results. Closing it has to
// bring back the screen that was underneath, not the plain results by default.
TEST_F(ResultsScene, AfterALevelUpWithANewFishTheSkinResultsComeBack) {
  CloudVariables::XP.set(90);
  build();
  endRun(30, 2, 3);
  watchDoublingAd();
  auto shownPopups = popups();
  ASSERT_EQ(shownPopups.size(), 1u);
  EXPECT_FALSE(shown("ResultsSkinCanvas")) << "covered by the popup";
  press(shownPopups[0]->receive->gameObject().path());
  frames(1);
  EXPECT_TRUE(shown("ResultsSkinCanvas"));
  EXPECT_FALSE(shown("ResultsCanvas"));
  EXPECT_TRUE(shown("ResultsSkinCanvas/Card/PlayAgain"));
}

TEST_F(ResultsScene, TheSecondAnimatorShowsTheGainButCreditsNothing) {
  build();
  // This local hides the fixture's shown() for the rest of the test.
  GameOverUIAnimations& shown = noSkinAnimator();
  GameObject& holder = engine.createObject("BoundDirectly");
  GameOverUIAnimationsNoSkin& other = holder.addComponent<GameOverUIAnimationsNoSkin>();
  // The second animator is bound by hand to the first one's labels, slider and templates, so both
  // draw on the same widgets and differ just in what they credit.
  other.lS = shown.lS;
  other.score = shown.score;
  other.currentLevel = shown.currentLevel;
  other.nextLevel = shown.nextLevel;
  other.currentXP = shown.currentXP;
  other.nextLevelXP = shown.nextLevelXP;
  other.xpNeeded = shown.xpNeeded;
  other.afterGameOverScore = shown.afterGameOverScore;
  other.slider = shown.slider;
  other.levelUpCanvas = shown.levelUpCanvas;
  other.levelUpCanvasNoFish = shown.levelUpCanvasNoFish;
  other.popupParent = shown.popupParent;
  CloudVariables::XP.set(40);
  // Recomputes the level for the 40 XP set after build(); with the score of 60 this lands exactly
  // on level 2.
  ls->setUserLevel();
  shown.score->setText("60");
  other.runThePostReviveGameOver();
  EXPECT_EQ(CloudVariables::XP.get(), 40) << "no XP credited";
  auto made = popups();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->gameObject().name(), "LevelUpPopupFish 2") << "always the fish template";
  EXPECT_EQ(CloudVariables::Coins.get(), 0) << "the popup's row is shown, not credited";
  EXPECT_EQ(made[0]->coins->text(), std::to_string(content.levels.rewards[0].Coins));
}

TEST_F(ResultsScene, EachResultsScreenShowsTheStageTheRunReached) {
  build();
  for (const char* screen : {"ResultsCanvas", "ResultsSkinCanvas"}) {
    SCOPED_TRACE(screen);
    // Written before the screen is activated, the order a real run has: the stage changes first
    // and the results open later.
    gm->gameOverStage->setText("Stage 3");  // as the stage change wrote it
    GameObject* root = nullptr;
    for (const auto& r : engine.activeScene().roots())
      if (r->name() == screen) root = r.get();
    ASSERT_NE(root, nullptr);
    root->setActive(true);
    GameObject* stage = engine.find(std::string(screen) + "/Card/Stage");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getComponent<Text>()->text(), "Stage 3");
    // A text can be active and still invisible through its colour, so alpha is checked as well as
    // the string.
    EXPECT_GT(stage->getComponent<Text>()->color().a, 0.5f) << "shown, not a hidden store of the text";
    EXPECT_GE(stage->getComponent<RectTransform>()->canvasRect().size.y, 40);
    // Switched off again so that the next screen is checked on its own.
    root->setActive(false);
  }
}

TEST_F(ResultsScene, PlayAgainAfterACampaignRunDoesNotStartAnEndlessOne) {
  build();
  endRun(20, 0);
  ASSERT_TRUE(shown("ResultsCanvas"));
  // Set by hand after the run has ended, so PlayAgain is the one step between these values and the
  // checks.
  gm->playingCampaign = true;
  gm->currentCampaignMap = 4;
  press("ResultsCanvas/Card/PlayAgain");
  EXPECT_TRUE(gm->playingCampaign) << "the restart keeps the run's mode";
  EXPECT_NE(gm->currentCampaignMap, -1);
}

TEST_F(ResultsScene, PlayAgainStartsTheNextRunFromTheResults) {
  build();
  endRun(20, 0);
  ASSERT_TRUE(shown("ResultsCanvas"));
  press("ResultsCanvas/Card/PlayAgain");
  EXPECT_FALSE(shown("ResultsCanvas"));
  EXPECT_TRUE(pc->started);
  EXPECT_FALSE(pc->died);
  // The restart also leaves a mark in the preferences, apart from the state of the player object.
  EXPECT_EQ(PrefKeys::isRestarting.get(), 1);
}

}  // namespace
}  // namespace marevo::test
