// The endless score's timing and stages, the new-best notice and marker, the campaign percentage.
#include "RunScene.h"

namespace marevo::test {
namespace {

// Most checks here follow one clock: counting starts 1.3 s after loadGame() and gives a point
// every 0.3 s, so a stage of 100 points lasts 30 s. Tests about timing use runUntil() with a
// moment in game time, while those about the notice and marker use runUntilScore() to stop at a
// number of points. The campaign and marker tests set the fields by hand and skip the run.
class ScoreTest : public RunScene {
 protected:
  // Gives false if the target is not reached within maxFrames, so callers assert on the result.
  // The default of 12000 frames is 200 s at 60 frames a second, well beyond the 121.3 s that 400
  // points take.
  bool runUntilScore(int target, int maxFrames = 60 * 200) {
    return backend.runUntil([&] { return score->score >= target; }, maxFrames);
  }
};

TEST_F(ScoreTest, HundredPointsAtThirtyOneThreeSecondsAndStageFiveAfterTwoMinutesOfCounting) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();

  // The hundredth point falls at 1.3 + 100 * 0.3 = 31.3 s. The two probes sit 0.05 s, or three
  // frames, on either side of it: at 31.25 s the count is 29.95 / 0.3 = 99.8, so 99 points show.
  runUntil(start + 31.25);
  EXPECT_EQ(score->score, 99);
  EXPECT_EQ(banner->text(), "Stage 1");
  runUntil(start + 31.35);
  EXPECT_EQ(score->score, 100);
  EXPECT_EQ(banner->text(), "Stage 2");
  EXPECT_EQ(gm->gameOverStage->text(), "Stage 2");
  EXPECT_EQ(left->text(), "S2");
  EXPECT_EQ(right->text(), "S3");
  // The table counts from 0, so stages[1] is stage 2. Each label wears the text colour of the
  // stage it names.
  EXPECT_TRUE(near(left->color(), table.stages[1].text));
  EXPECT_TRUE(near(right->color(), table.stages[2].text));
  EXPECT_FLOAT_EQ(gm->currentAnimatorSpeed, 1.4f);

  // 120 s of counting from the start of the count at 1.3 s.
  runUntil(start + 1.3 + 119.95);
  // 119.95 / 0.3 = 399.8, so the last point of stage 4 is still due.
  EXPECT_EQ(score->score, 399);
  runUntil(start + 1.3 + 120.05);
  EXPECT_EQ(score->score, 400);
  EXPECT_EQ(banner->text(), "Stage 5");
  EXPECT_EQ(left->text(), "S5");
  // No stage follows the fifth, so the label for the next one gives way to the loop object.
  EXPECT_FALSE(right->gameObject().activeSelf());
  EXPECT_TRUE(loop->activeSelf());
  // Stage 5 began at 121.3 s, so this is 2.1 s into it, when the change of speed has finished.
  runUntil(start + 1.3 + 122.1);
  EXPECT_FLOAT_EQ(pc->movementSpeed, table.stages[4].speed);
}

TEST_F(ScoreTest, EachStageTweensTheFishToItsSpeed) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();
  // Just before each stage change the previous stage's speed holds; 2 s after it the new one.
  for (int stage = 1; stage <= 5; ++stage) {
    // Stage 1 is entered at loadGame() itself, later ones when their points are reached. Stage 3,
    // for example, starts at 1.3 + 30 * 2 = 61.3 s and is checked at 63.35 s.
    const double entered = stage == 1 ? start : start + 1.3 + 30.0 * (stage - 1);
    runUntil(entered + (stage == 1 ? 3.05 : 2.05));
    EXPECT_FLOAT_EQ(pc->movementSpeed, table.stages[stage - 1].speed) << "stage " << stage;
  }
}

// Without a stored best the notice stays away for the whole watch. With a best of 57, reaching 57
// is not enough and the notice comes at 58.
TEST_F(ScoreTest, NewBestNoticeAppearsOnlyOnePointPastAStoredBest) {
  struct Case {
    int best;
    int watchUntil;
    int shownAt;  // 0: never
  };
  for (const Case c : {Case{0, 40, 0}, Case{57, 60, 58}}) {
    SCOPED_TRACE(c.best);
    // Has to come before build(), because the scene reads the stored best while it is being
    // created.
    CloudVariables::HighScore.set(c.best);
    build();
    gm->loadGame();
    // Stops at each point in turn, so a notice that came too early or went away again would be
    // caught at the exact score.
    for (int points = 1; points <= c.watchUntil; ++points) {
      ASSERT_TRUE(runUntilScore(points));
      const bool expected = c.shownAt != 0 && points >= c.shownAt;
      ASSERT_EQ(notice->gameObject().activeSelf(), expected) << "at " << points;
      if (c.shownAt != 0) {
        // The marker of the old best and the notice change places on the same point: at 57 the
        // marker is still up, at 58 it is gone.
        ASSERT_EQ(marker->gameObject().activeSelf(), points < c.shownAt) << "at " << points;
      }
    }
    // The next case builds a second scene in the same engine, so the old manager, fish and UI root
    // go first. The root is reached as the parent of gameUI, and the score and menu hang beneath
    // it.
    engine.destroy(gm->gameObject());
    engine.destroy(pc->gameObject());
    engine.destroy(*gameUI->parent());
    frames(1);
  }
}

TEST_F(ScoreTest, NewBestNoticeHidesAfterSixSeconds) {
  CloudVariables::HighScore.set(5);
  build();
  gm->loadGame();
  ASSERT_TRUE(runUntilScore(6));
  EXPECT_TRUE(notice->gameObject().activeSelf());
  // The six seconds are measured from the frame on which the sixth point, one past the best of 5,
  // was seen.
  const double shown = engine.gameTimeExact();
  runUntil(shown + 5.9);
  EXPECT_TRUE(notice->gameObject().activeSelf());
  runUntil(shown + 6.1);
  EXPECT_FALSE(notice->gameObject().activeSelf());
}

// No run is loaded: the method works from previousScore and the text of the left label, so both
// are set by hand. A best that is a full hundred belongs to the stage it completes: 100 shows at
// the end of S1 and not in S2, and 201 is the first point of S3 after 200. In S2, 150 gives 150 -
// 100 = 50.
TEST_F(ScoreTest, MarkerShowsOnlyInTheStageOfThePreviousBest) {
  build();
  struct Case {
    int best;
    const char* label;
    bool shown;
    float value;
  };
  const Case cases[] = {
      {0, "S1", true, 0},    {100, "S1", true, 100}, {100, "S2", false, 0}, {150, "S1", false, 0},
      {150, "S2", true, 50}, {201, "S3", true, 1},   {300, "S4", false, 0}, {399, "S4", true, 99},
      {450, "S4", false, 0}, {450, "S5", true, 100},  // the bar's maximum clamps the value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.best) + " " + c.label);
    score->previousScore = c.best;
    left->setText(c.label);
    score->checkAndActivateHighScoreSlider();
    EXPECT_EQ(marker->gameObject().activeSelf(), c.shown);
    // Value and text are compared only for a visible marker, since a hidden one may still hold
    // those of the case before. The label carries the whole best, such as 150, and not the
    // position 50 on the bar.
    if (c.shown) {
      EXPECT_FLOAT_EQ(marker->value(), c.value);
      EXPECT_EQ(markerLabel->text(), std::to_string(c.best));
    }
  }
}

// The same marker rule in a live run: at 99 the left label is still S1, and the hundredth point
// moves it to S2, where the best of 150 lies.
TEST_F(ScoreTest, BestOf150ShowsTheMarkerFromStageTwo) {
  CloudVariables::HighScore.set(150);
  build();
  gm->loadGame();
  ASSERT_TRUE(runUntilScore(99));
  EXPECT_FALSE(marker->gameObject().activeSelf());
  ASSERT_TRUE(runUntilScore(100));
  EXPECT_TRUE(marker->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(marker->value(), 50);
  EXPECT_EQ(markerLabel->text(), "150");
}

TEST_F(ScoreTest, CampaignScoreIsTheShareOfTheMapSwum) {
  build();
  struct Case {
    int map;
    float z;
    int percent;
  };
  // The full distance depends on the map: 220 for maps 3 and 14, 280 for 15, 340 for 30, 400 for
  // 45 and 461 for 55 and 59. At z 110 map 15 gives 110 / 280 = 39.3, cut to 39. Positions before
  // the start give 0 and those past the end give 100.
  const Case cases[] = {{3, 110, 50},  {14, 110, 50},    {15, 140, 50},  {15, 110, 39}, {30, 170, 50},
                        {45, 200, 50}, {55, 230.5f, 50}, {59, 461, 100}, {3, -5, 0},    {3, 500, 100}};
  // These three settings stand in for loading a campaign map. As no game is loaded, the fish keeps
  // speed 0 from build() and stays at the z that each case sets.
  gm->playingCampaign = true;
  gameUI->setActive(true);
  score->started = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " at " + std::to_string(c.z));
    gm->campaignMapInt = c.map;
    pc->transform().setPosition(Vec3(0, 0, c.z));
    // Three frames, which also hold at least two physics steps of 0.02 s, so the score has been
    // worked out from the new position.
    runUntil(engine.gameTimeExact() + 0.05);
    EXPECT_EQ(score->score, c.percent);
    EXPECT_EQ(pc->ScoreText->text(), std::to_string(c.percent));
  }
}

TEST_F(ScoreTest, CampaignBarLabelsShowMapNumbers) {
  build();
  gm->playingCampaign = true;
  for (auto [map, l, r] : {std::tuple{0, "1", "2"}, std::tuple{14, "15", "16"}, std::tuple{59, "60", "60"}}) {
    gm->campaignMapInt = map;
    // The labels are filled in when the game UI becomes active, so it goes off and on again after
    // each change of map. Indices count from 0 and labels from 1; the last map, 59, shows 60 on
    // both sides because there is no map 61.
    gameUI->setActive(false);
    gameUI->setActive(true);
    EXPECT_EQ(left->text(), l);
    EXPECT_EQ(right->text(), r);
  }
}

TEST_F(ScoreTest, CampaignStagesByMapIndex) {
  // Both ends of each band are covered: 0 to 14, 15 to 29, 30 to 44, 45 to 54 and 55 to 59. An
  // index of -1 ends up in stage 5 with the last band.
  const std::pair<int, int> cases[] = {{0, 1},  {14, 1}, {15, 2}, {29, 2}, {30, 3}, {44, 3},
                                       {45, 4}, {54, 4}, {55, 5}, {59, 5}, {-1, 5}};
  for (auto [map, stage] : cases) EXPECT_EQ(Score::campaignStageOf(map), stage) << map;
}

TEST_F(ScoreTest, ShowingTheGameAgainAfterARevivePreservesTheScore) {
  build();
  gm->loadGame();
  ASSERT_TRUE(runUntilScore(12));
  // Counting is stopped so that the 12 points cannot grow while the UI is switched. With revived
  // set, activating the UI keeps them; with revived and the fish's started flag both cleared, the
  // same switch starts from 0.
  score->started = false;
  pc->revived = true;
  gameUI->setActive(false);
  gameUI->setActive(true);
  EXPECT_EQ(score->score, 12);
  pc->revived = false;
  pc->started = false;
  gameUI->setActive(false);
  gameUI->setActive(true);
  EXPECT_EQ(score->score, 0);
}

TEST_F(ScoreTest, NoCountingBeforeStartPlay) {
  build();
  gm->loadGame();
  const double start = engine.gameTimeExact();
  runUntil(start + 1.25);
  EXPECT_FALSE(score->started);
  runUntil(start + 1.35);
  EXPECT_TRUE(score->started);
  // Only about 0.05 s of counting has passed, short of the 0.3 s that the first point takes.
  EXPECT_EQ(score->score, 0);
}

}  // namespace
}  // namespace marevo::test
