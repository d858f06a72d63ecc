// The revive: the panel and its real-time countdown, the rewind of the fish and the hazards, the
// freeze and the ramp back to speed, the score resuming, the count-in, the shield's rewind.
#include <gtest/gtest.h>

#include "ReviveScene.h"
#include "platform/ui/Button.h"
#include "services/RewardedAdRevive.h"
#include "support/LogCapture.h"

namespace marevo::test {
namespace {

// A hazard that swims forward on its own, as sharks and sweepers do.
class Swimmer : public Behaviour<Swimmer> {
 public:
  void update() override {
    if (auto* history = gameObject().getComponent<TimeBody>(); history && history->isRewinding) return;
    transform().setPosition(transform().position() + Vec3(0, 0, 2 * Time::deltaTime()));
  }
};

// The lines of the log that carry `text` (info lines included).
struct RunOutLog {
  marevo::testing::LogCapture capture;
  RunOutLog() { spdlog::default_logger()->set_level(spdlog::level::info); }
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& l : capture.lines()) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

class Revive : public ReviveScene {
 protected:
  // Plays until the fish has swum a while, then ends the life at the given score.
  void dieAt(int points) {
    startRunAt(0);
    runUntil(engine.gameTimeExact() + 3);
    score->score = points;
    pc->ScoreText->setText(std::to_string(points));
    die();
  }
  // Real time: the game freezes when the panel opens.
  void waitForPanel() { realSeconds(0.85); }
};

TEST_F(Revive, DeathAt35PaidWithGemsRewindsFreezesRampsAndScoresOn) {
  CloudVariables::Gems.add(10);
  buildRevive();
  GameObject& shark = engine.createObject("Shark");
  shark.transform().setPosition({1, 0, 20});
  shark.addComponent<Swimmer>();
  TimeBody& sharkHistory = shark.addComponent<TimeBody>();

  dieAt(35);
  ASSERT_TRUE(pc->died);
  waitForPanel();
  ASSERT_TRUE(revivePanel->activeSelf()) << "score 35 is offered the revive";
  EXPECT_EQ(engine.timeScale(), 0);

  const Vec3 fishAtDeath = pc->transform().position();
  const Vec3 sharkAtDeath = shark.transform().position();
  ASSERT_LE(fishHistory->pointsInTime.size(), 151u);
  ASSERT_GE(fishHistory->pointsInTime.size(), 150u);
  // Three seconds of 0.02-s steps take the history back to its oldest point or the one after it.
  const auto& fishPoints = fishHistory->pointsInTime;
  const float fishOldestZ = fishPoints.back().position.z;
  // The frame that starts the rewind may still record a step or two at the place of death.
  const float fishNextZ = fishPoints[fishPoints.size() - 4].position.z;
  const float sharkOldestZ = sharkHistory.pointsInTime.back().position.z;

  ASSERT_TRUE(utils->RemoveGemsForRevive(5));
  EXPECT_EQ(CloudVariables::Gems.get(), 5);
  EXPECT_TRUE(gm->revived);
  EXPECT_FALSE(revivePanel->activeSelf());
  EXPECT_TRUE(gameUI->activeSelf());
  EXPECT_TRUE(pc->isRewinding);
  EXPECT_EQ(engine.timeScale(), 1);

  // The rewind walks back along the recorded path: never forward, from the death to the oldest point.
  const double revivedAt = engine.gameTimeExact();
  float lastZ = fishAtDeath.z;
  while (engine.gameTimeExact() < revivedAt + 2.95) {
    frames(1);
    EXPECT_LE(pc->transform().position().z, lastZ + 1e-4f);
    lastZ = pc->transform().position().z;
  }
  EXPECT_LT(pc->transform().position().z, fishAtDeath.z - 10) << "three seconds of swimming undone";
  EXPECT_LT(shark.transform().position().z, sharkAtDeath.z - 3);

  runUntil(revivedAt + 3.0);
  frames(1);
  // Frozen at the start of the path the history held.
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_FALSE(pc->isRewinding);
  EXPECT_FALSE(pc->died);
  EXPECT_GE(pc->transform().position().z, fishOldestZ - 1e-4f);
  EXPECT_LE(pc->transform().position().z, fishNextZ + 1e-4f);
  EXPECT_NEAR(shark.transform().position().z, sharkOldestZ, 0.1f);
  EXPECT_TRUE(gm->countIn->activeSelf());

  const double frozenAt = real();
  const Vec3 frozen = pc->transform().position();
  realSeconds(0.95);
  EXPECT_EQ(engine.timeScale(), 0) << "a one-second freeze";
  EXPECT_EQ(pc->transform().position(), frozen);

  // Two seconds of real time back to full speed, the music winding up with it.
  realSeconds(0.1 + 1.0);
  EXPECT_GT(engine.timeScale(), 0.2f);
  EXPECT_LT(engine.timeScale(), 1.0f);
  EXPECT_GT(music->pitch(), 0.2f);
  EXPECT_LT(music->pitch(), 1.0f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(pc->movementSpeed, pc->speedBeforeDying, 1e-4f);
  EXPECT_GT(pc->speedBeforeDying, 0);
  realSeconds(1.0);
  EXPECT_GT(real() - frozenAt, 3.0);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_FLOAT_EQ(music->pitch(), 1);

  // The score is held until 6 s of game time after the revive, then counts on from 35.
  runUntil(revivedAt + 5.9);
  EXPECT_FALSE(score->started);
  EXPECT_EQ(score->score, 35);
  runUntil(revivedAt + 6.05);
  EXPECT_TRUE(score->started);
  while (score->score == 35 && engine.gameTimeExact() < revivedAt + 7) frames(1);
  EXPECT_EQ(score->score, 36) << "on from where it stopped";
  EXPECT_EQ(pc->ScoreText->text(), "36");
}

TEST_F(Revive, TheCountdownEndsTheRunOnceAfterTenSecondsOfRealTime) {
  buildRevive();
  RunOutLog log;
  dieAt(40);
  waitForPanel();
  ASSERT_TRUE(revivePanel->activeSelf());
  ASSERT_EQ(engine.timeScale(), 0) << "the countdown runs while the game is frozen";
  const double openedAt = real();
  EXPECT_EQ(countdownLabel->text(), "10");
  realSeconds(0.5);
  EXPECT_EQ(countdownLabel->text(), "10");
  realSeconds(1.0);
  EXPECT_EQ(countdownLabel->text(), "9");
  while (real() - openedAt < 9.9) frames(1);
  EXPECT_EQ(log.count("Time has run out!"), 0);
  EXPECT_EQ(countdownLabel->text(), "1");
  realSeconds(0.2);
  EXPECT_EQ(log.count("Time has run out!"), 1);
  EXPECT_FALSE(countdown->timerIsRunning);
  EXPECT_FALSE(pc->started) << "GameOver ended the run";
  EXPECT_FALSE(revivePanel->activeSelf());
  realSeconds(3);
  EXPECT_EQ(log.count("Time has run out!"), 1) << "GameOver exactly once";
  EXPECT_FALSE(gm->revived);
}

TEST_F(Revive, TheCountdownHoldsWhileTheAdvertisementShows) {
  buildRevive();
  RunOutLog log;
  realSeconds(1.5);  // the placement loads
  dieAt(40);
  waitForPanel();
  GameObject& watch = engine.createObject("Watch", revivePanel);
  watch.addComponent<Button>();
  RewardedAdRevive& button = watch.addComponent<RewardedAdRevive>();
  realSeconds(2);
  button.ShowRewardedVideo();
  ASSERT_TRUE(ads->isShowing());
  realSeconds(12);  // longer than the countdown, shorter than nothing: the advertisement has run out
  EXPECT_EQ(log.count("Time has run out!"), 0);
  EXPECT_TRUE(revivePanel->activeSelf());
  ads->close();
  EXPECT_TRUE(gm->revived) << "a finished advertisement revives";
  EXPECT_TRUE(pc->isRewinding);
}

TEST_F(Revive, ASecondDeathGoesToTheResultsWithoutThePanel) {
  CloudVariables::Gems.add(5);
  buildRevive();
  dieAt(35);
  waitForPanel();
  ASSERT_TRUE(utils->RemoveGemsForRevive(5));
  runUntil(engine.gameTimeExact() + 7);
  realSeconds(3.5);
  ASSERT_FALSE(pc->died);
  ASSERT_EQ(engine.timeScale(), 1);
  die();
  ASSERT_TRUE(pc->died);
  waitForPanel();
  EXPECT_FALSE(revivePanel->activeSelf());
  EXPECT_FALSE(pc->started) << "the run has ended: the results follow";
}

TEST_F(Revive, NotEnoughGemsKeepsThePanelAndItsCountdown) {
  CloudVariables::Gems.add(2);
  buildRevive();
  GameObject& popup = engine.createObject("NotEnoughGems");
  popup.setActive(false);
  utils->notEnoughGemsPopup = popup;
  dieAt(50);
  waitForPanel();
  realSeconds(1.2);
  EXPECT_FALSE(utils->RemoveGemsForRevive(5));
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(CloudVariables::Gems.get(), 2);
  EXPECT_FALSE(gm->revived);
  EXPECT_TRUE(revivePanel->activeSelf());
  EXPECT_TRUE(countdown->timerIsRunning);
  EXPECT_EQ(countdownLabel->text(), "9");
}

TEST_F(Revive, AShieldHitRewindsWithoutThePanelAndTheColourDriftResumes) {
  buildRevive();
  startRunAt(210);
  gm->Stage3();
  runUntil(engine.gameTimeExact() + 2);
  ASSERT_FALSE(gm->tweenList.empty());
  shield->setActive(true);
  const int rowsBefore = PrefKeys::scoreLastGame.get(-1);
  die();
  EXPECT_FALSE(pc->died);
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_TRUE(pc->isRewinding);
  EXPECT_EQ(PrefKeys::scoreLastGame.get(-1), rowsBefore) << "no death was recorded";
  const double hitAt = engine.gameTimeExact();
  frames(2);
  for (Tween& t : gm->tweenList) EXPECT_FALSE(t.isPlaying());
  runUntil(hitAt + 1);
  EXPECT_FALSE(revivePanel->activeSelf());
  runUntil(hitAt + 5.9);
  for (Tween& t : gm->tweenList) EXPECT_FALSE(t.isPlaying());
  runUntil(hitAt + 6.1);
  int playing = 0;
  for (Tween& t : gm->tweenList) playing += t.isPlaying() ? 1 : 0;
  EXPECT_GT(playing, 0) << "the drift goes on 6 s of game time after the hit";
  EXPECT_FALSE(pc->revived) << "the revive offer is still there";

  // And the next death is offered the revive.
  realSeconds(3.5);
  die();
  waitForPanel();
  EXPECT_TRUE(revivePanel->activeSelf());
}

TEST_F(Revive, HistoryHoldsAtMost151PointsAndABodyAddedDuringTheRewindStopsAtOnce) {
  buildRevive();
  startRunAt(0);
  runUntil(engine.gameTimeExact() + 5);
  EXPECT_EQ(fishHistory->pointsInTime.size(), 151u);
  EXPECT_EQ(fishHistory->capacity(), 151);

  GameObject& late = engine.createObject("Late");
  gm->continueGame();
  TimeBody& fresh = late.addComponent<TimeBody>();
  runUntil(engine.gameTimeExact() + 0.2);
  EXPECT_FALSE(fresh.isRewinding) << "an empty history stops by itself";
  EXPECT_TRUE(fresh.pointsInTime.size() < 15u);
  EXPECT_TRUE(fishHistory->isRewinding);
}

TEST_F(Revive, TheCountInShowsThreeTwoOneGoASecondApartAndHides) {
  buildRevive();
  Time::setTimeScale(0);  // real time, whatever the game does
  gm->countIn->setActive(true);
  EXPECT_EQ(countIn->text(), "3");
  realSeconds(0.95);
  EXPECT_EQ(countIn->text(), "3");
  realSeconds(0.1);
  EXPECT_EQ(countIn->text(), "2");
  realSeconds(1.0);
  EXPECT_EQ(countIn->text(), "1");
  realSeconds(1.0);
  EXPECT_EQ(countIn->text(), "GO!");
  Time::setTimeScale(1);
  realSeconds(1.4);
  EXPECT_TRUE(gm->countIn->activeSelf());
  EXPECT_LT(countIn->color().a, 0.2f);
  realSeconds(0.2);
  EXPECT_FALSE(gm->countIn->activeSelf());
}

}  // namespace
}  // namespace marevo::test
