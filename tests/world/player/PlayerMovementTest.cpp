// Forward swimming, finger steering and tilt, the boost burst and the tunnelling guard.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenManager.h"
#include "world/player/PlayerFixture.h"

namespace marevo::test {
namespace {

// Plays short scenes with one fish and reads back where it is, how it is turned and which flags
// are set. Steering scenes feed touches through the backend and then let time pass, because a drag
// reaches the fish through tweens that outlast it. Scenes about boosts and the guard place the
// fish by hand and take one 0.02 s physics step, so that the displacement of that step is known
// exactly. Calling startRun() without a speed leaves the fish at z 0, and several exact
// comparisons with Vec3(0) depend on that.
class PlayerMovement : public PlayerFixture {};

TEST_F(PlayerMovement, SensitivityComesFromThePreferenceOrItsDefault) {
  EXPECT_FLOAT_EQ(pc->sensibility, 0.0055f) << "no stored value on a first launch";
  PrefKeys::sensibility.set(0.01f);
  EXPECT_FLOAT_EQ(pc->sensibility, 0.0055f) << "a changed slider waits for the next reset";
  pc->resetSensibility();
  EXPECT_FLOAT_EQ(pc->sensibility, 0.01f);
  // The stored 0.01 is still in place here, so 0.3 shows that this flag outranks the preference.
  pc->developerHost = true;
  pc->resetSensibility();
  EXPECT_FLOAT_EQ(pc->sensibility, 0.3f);
}

TEST_F(PlayerMovement, WithoutADragTheFishSwimsStraightAndStraightensOut) {
  startRun(5);
  // The fish starts with its nose turned away. If it swam along its nose, x and y would drift from
  // 0 instead of only z growing.
  fish->transform().setEulerAngles({20, -30, 0});
  seconds(1.0);
  const Vec3 p = fishAt();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 0);
  // 5 units a second for 1 s gives 5. The tolerance of 0.1 is 0.02 s of travel at that speed.
  EXPECT_NEAR(p.z, 5.0f, 0.1f);
  EXPECT_NEAR(lookAt->transform().position().z, p.z, 1e-4f) << "the look-at point travels with the fish";
  const Vec3 f = fish->transform().forward();
  EXPECT_NEAR(f.z, 1.0f, 1e-3f) << "straight ahead again";
  EXPECT_NEAR(pc->currentGameTime, 1.0f, 0.02f);
}

TEST_F(PlayerMovement, NothingMovesBeforeTheRunOrWhilePausedOrRewinding) {
  struct Case {
    const char* name;
    bool started, paused, rewinding;
  };
  // In the last two cases the run has started, so one flag alone has to hold the fish still. The
  // idle case has neither flag and is held by started being false.
  const Case cases[] = {{"idle", false, false, false}, {"paused", true, true, false}, {"rewinding", true, false, true}};
  for (const Case& c : cases) {
    pc->resetPosition();
    pc->started = c.started;
    pc->paused = c.paused;
    pc->isRewinding = c.rewinding;
    // With a speed and a drag both present, standing still can only come from the flags.
    pc->movementSpeed = 5;
    backend.drag({500, 500}, {700, 700}, 10);
    seconds(0.5);
    EXPECT_EQ(fishAt(), Vec3(0)) << c.name;
  }
}

// Expected travel is 200 * 0.0055 = 1.1 to the right and 100 * 0.0055 = 0.55 up. The look-at point
// gets a quarter of that, 0.275 and 0.1375.
TEST_F(PlayerMovement, ADragMovesTheFishByItsTravelTimesTheSensitivity) {
  startRun();
  // 200 px right and 100 px up over 10 frames.
  backend.drag({500, 500}, {700, 600}, 10);
  // The steering tweens are still under way when the drag ends; reading the position at once would
  // give only part of the travel.
  seconds(0.6);
  const Vec3 p = fishAt();
  EXPECT_NEAR(p.x, 200 * 0.0055f, 1e-3f);
  EXPECT_NEAR(p.y, 100 * 0.0055f, 1e-3f);
  EXPECT_NEAR(lookAt->transform().position().x, 200 * 0.0055f * 0.25f, 1e-3f) << "a quarter of the steering";
  EXPECT_NEAR(lookAt->transform().position().y, 100 * 0.0055f * 0.25f, 1e-3f);
}

TEST_F(PlayerMovement, AFrozenGameMakesNoMovesThatWouldAllPlayWhenItGoesOn) {
  startRun();
  // Tweens that already run are counted first, so the limit below covers only what the frozen drag
  // adds. One waiting tween per frame would add about 60, far over the 3 allowed.
  const int before = engine.tweens().activeCount();
  Time::setTimeScale(0);  // a tutorial panel freezes the game; the pause button stays usable
  backend.drag({500, 500}, {900, 500}, 60);
  frames(60);
  EXPECT_LE(engine.tweens().activeCount(), before + 3) << "no pile of moves waiting for the time to run";
  Time::setTimeScale(1);
  // Long enough for a leftover move to play out. The 400 px drag would otherwise carry the fish
  // 400 * 0.0055 = 2.2 to the right.
  seconds(0.6);
  EXPECT_NEAR(fishAt().x, 0, 1e-4f) << "the drag made while frozen does not jump the fish afterwards";
}

TEST_F(PlayerMovement, DraggingRightAndUpTurnsTheNoseRightAndUp) {
  startRun();
  backend.touchDown(1, {500, 500});
  // One frame registers the finger at its starting point, so the moves that follow are measured
  // from there.
  frames(1);
  for (int i = 1; i <= 20; ++i) {
    backend.touchMove(1, {500.0f + 10 * i, 500.0f + 10 * i});
    frames(1);
  }
  // Read while the finger is still down, since the fish straightens out again once there is no
  // drag.
  const Vec3 f = fish->transform().forward();
  EXPECT_GT(f.x, 0.01f) << "turned towards +x";
  EXPECT_GT(f.y, 0.01f) << "nose up";
  backend.touchUp(1, {700, 700});
}

TEST_F(PlayerMovement, ZeroSensitivityNeitherSteersNorTilts) {
  startRun();
  pc->sensibility = 0;
  backend.drag({500, 500}, {900, 900}, 10);
  seconds(0.6);
  EXPECT_EQ(fishAt(), Vec3(0));
  EXPECT_NEAR(fish->transform().forward().z, 1.0f, 1e-6f);
}

TEST_F(PlayerMovement, TheCameraLookAtIsHeldNearTheTubeCentre) {
  startRun();
  // The offset from the centre is (3, 4, 3): 5 units across, sqrt(34) = 5.83 in all. The expected
  // distance across is therefore 5 * 0.797878 / 5.83 = 0.684, shorter than 0.797878 because z
  // takes its share of the length.
  tubeCentre->transform().setPosition({0, 0, 4});
  cameraLookAt->transform().setPosition({3, 4, 7});
  frames(1);
  const Vec3 look = cameraLookAt->transform().position();
  // Scaled by the whole distance, z included, and z kept.
  EXPECT_NEAR(std::hypot(look.x, look.y), 5 * 0.797878f / std::sqrt(34.0f), 1e-4f);
  EXPECT_NEAR(look.x / look.y, 0.75f, 1e-4f) << "same direction from the centre";
  EXPECT_FLOAT_EQ(look.z, 7);
}

TEST_F(PlayerMovement, BoostFiresFromTheThresholdAndTurnsTowardsTheMove) {
  struct Case {
    const char* name;
    float dx, dy;
    bool fires;
    bool turns;
    float angle;  // BoostParent's z angle when it turns
  };
  // The threshold of 0.39 is inclusive and is a displacement per step. Turning does not depend on
  // it: slow moves turn BoostParent without firing. A leftward move of 0.5 is longer than the
  // threshold, yet it neither fires nor turns anything.
  const Case cases[] = {
      {"exactly the threshold sideways", 0.39f, 0, true, true, -45},
      {"just below", 0.38f, 0, false, true, -45},
      {"straight up, fast", 0, 0.5f, true, true, 45},
      {"down and right, slow", 0.1f, -0.1f, false, true, -90},
      {"purely leftward, fast", -0.5f, 0, false, false, 0},
      {"still", 0, 0, false, false, 0},
  };
  GameObject& parent = *pc->BoostParent;
  for (const Case& c : cases) {
    // None of the expected angles is 10, so an untouched parent can be told from a turned one.
    parent.transform().setLocalEulerAngles({0, 0, 10});
    boostEffect->stop(true);
    // Cleared so that a true value after the step can only come from this case.
    pc->playedBoost = false;
    startRun();
    // The step measures travel from lastPos. Setting it to the current place first makes the
    // displacement exactly (dx, dy).
    pc->lastPos = fishAt();
    fish->transform().setPosition(fishAt() + Vec3(c.dx, c.dy, 0));
    engine.frame(0.02);  // one physics step sees the displacement
    EXPECT_EQ(boostEffect->isPlaying(), c.fires) << c.name;
    EXPECT_EQ(pc->playedBoost, c.fires) << c.name;
    const float z = parent.transform().localEulerAngles().z;
    if (c.turns) {
      // Angles may come back as 0 to 360, so the difference is wrapped to -180 to 180. For -45
      // read as 315: 315 + 45 + 540 = 900, the remainder by 360 is 180, and minus 180 gives 0.
      float diff = std::fmod(z - c.angle + 540.0f, 360.0f) - 180.0f;
      EXPECT_NEAR(diff, 0, 0.05f) << c.name;
    } else {
      EXPECT_NEAR(z, 10, 1e-3f) << c.name << ": left as it was";
    }
  }
}

TEST_F(PlayerMovement, ASecondBoostWaitsATenthOfASecond) {
  startRun();
  auto burst = [&] {
    // Stopping the effect first means that isPlaying() afterwards reports a new burst and not the
    // rest of the last one.
    boostEffect->stop(true);
    pc->lastPos = fishAt();
    fish->transform().setPosition(fishAt() + Vec3(0.45f, 0, 0));
    engine.frame(0.02);
    return boostEffect->isPlaying();
  };
  EXPECT_TRUE(burst());
  EXPECT_FALSE(burst()) << "0.02 s later";
  EXPECT_FALSE(burst()) << "0.04 s later";
  // The bursts are tried at 0, 0.02 and 0.04 s. Four empty steps lead to 0.12 s, so the next try
  // comes at 0.14 s, past the wait. playedBoost is not cleared by hand here, as the wait itself is
  // under test.
  for (int i = 0; i < 4; ++i) engine.frame(0.02);
  EXPECT_TRUE(burst()) << "past 0.1 s";
}

TEST_F(PlayerMovement, TheGuardCatchesAThinTriggerSkippedBetweenSteps) {
  startRun();
  GameObject& coin = engine.createObject("Coin");
  coin.setTag("coin");
  coin.transform().setPosition({0, 0, 5});
  // With a depth of 0.05 around z 5 the coin fills only 4.975 to 5.025, while the fish goes from 4
  // to 6 in a single step.
  coin.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.05f});
  coin.getComponent<BoxCollider>()->setIsTrigger(true);
  engine.frame(0.02);
  // Two units in one step: the boxes never overlap at a step.
  fish->transform().setPosition({0, 0, 4});
  // This step makes z 4 the start of the stretch the guard looks along; without it the skipped
  // stretch would start somewhere else.
  engine.frame(0.02);
  fish->transform().setPosition({0, 0, 6});
  engine.frame(0.02);
  EXPECT_EQ(pc->currentLevelCoins, 1);
  // A collected coin switches its collider off, so the guard and the physics world cannot both
  // count it.
  EXPECT_FALSE(coin.getComponent<BoxCollider>()->enabled());
}

// One contact with the stream lifts the fish by 1.5, so the height counts contacts: 3 would mean
// it was reported twice. Placing the fish by hand counts as travel for the guard, but the jump
// made by resetPosition() must not.
TEST_F(PlayerMovement, TheGuardNeverDoublesAContactNorReadsATeleportAsTravel) {
  startRun();
  GameObject& stream = engine.createObject("Stream");
  stream.setTag("bubbleStream");
  stream.transform().setPosition({0, 0, 5});
  auto& c = stream.addComponent<BoxCollider>();
  c.setSize({0.3f, 0.3f, 0.3f});
  c.setIsTrigger(true);
  fish->transform().setPosition({0, 0, 4.5f});
  engine.frame(0.02);
  // A long step that ends inside the stream: the physics world reports it, the guard does not.
  fish->transform().setPosition({0, 0, 5});
  engine.frame(0.02);
  // The lift takes time, so the height is read only after it has finished.
  seconds(1.0);
  EXPECT_NEAR(fishAt().y, 1.5f, 1e-3f) << "lifted once";

  // Back to the start in one jump, through the stream: not a contact.
  fish->transform().setPosition({0, 0, 10});
  engine.frame(0.02);
  // The jump from z 10 to 0 crosses the stream at 5. Taken for travel, it would lift the fish and
  // leave y at 1.5.
  pc->resetPosition();
  engine.frame(0.02);
  seconds(1.0);
  EXPECT_EQ(fishAt(), Vec3(0));
}

// The stream reaches from z 4.85 to 5.15. At 4.6 the centre is 0.25 in front of it while the nose
// is already inside, so the step on to 5.6 starts from a contact that has been reported. Counting
// it again would lift the fish twice.
TEST_F(PlayerMovement, TheGuardSkipsWhatTheFishWasAlreadyTouching) {
  startRun();
  GameObject& stream = engine.createObject("Stream");
  stream.setTag("bubbleStream");
  stream.transform().setPosition({0, 0, 5});
  auto& c = stream.addComponent<BoxCollider>();
  c.setSize({0.3f, 0.3f, 0.3f});
  c.setIsTrigger(true);
  // The nose just in the stream, the centre outside it: the physics world reports the contact.
  fish->transform().setPosition({0, 0, 4.6f});
  engine.frame(0.02);
  // Then one long step clean through it.
  fish->transform().setPosition({0, fishAt().y, 5.6f});
  engine.frame(0.02);
  seconds(1.0);
  EXPECT_NEAR(fishAt().y, 1.5f, 1e-3f) << "lifted once";
}

TEST_F(PlayerMovement, TheGuardMeasuresTheSmallestHalfExtent) {
  EXPECT_FLOAT_EQ(guard->minimumExtent, 0.2f);
  EXPECT_FLOAT_EQ(guard->sqrMinimumExtent, 0.04f);
  box->setSize({1, 0.1f, 2});
  // Enabling the collider takes the measure again. The halves of 1, 0.1 and 2 are 0.5, 0.05 and 1,
  // and the smallest one counts.
  pc->enableColliderFinal();
  EXPECT_FLOAT_EQ(guard->minimumExtent, 0.05f);
}

TEST_F(PlayerMovement, KillMovementRelatedStopsASteerHalfWay) {
  startRun();
  // Four frames are too short for the tweens to finish, so the fish is somewhere short of the full
  // 400 * 0.0055 = 2.2 when they are killed.
  backend.drag({500, 500}, {900, 500}, 4);
  const float x = fishAt().x;
  pc->KillMovementRelated();
  EXPECT_FLOAT_EQ(pc->pointer_x, 0);
  EXPECT_FALSE(pc->movement.isActive());
  EXPECT_FALSE(pc->lookatmovement.isActive());
  // With the run over, no new steering can start, so a change in x could only come from a tween
  // that survived.
  pc->started = false;
  seconds(0.5);
  EXPECT_FLOAT_EQ(fishAt().x, x) << "the rest of the drag never arrives";
  EXPECT_LT(x, 400 * 0.0055f);
}

TEST_F(PlayerMovement, CollidersComeBackAsTriggers0_3sAfterEnableCollider) {
  // Box and guard start in the opposite of the expected state, so the three checks at the end each
  // see a real change. The waits read the state at 0.25 s and 0.35 s, on either side of the 0.3 s
  // delay.
  box->setEnabled(false);
  box->setIsTrigger(false);
  guard->setEnabled(false);
  pc->enableCollider();
  seconds(0.25);
  EXPECT_FALSE(box->enabled());
  seconds(0.1);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(box->isTrigger());
  EXPECT_TRUE(guard->enabled());
}

TEST_F(PlayerMovement, ASecondFishIsDiscarded) {
  GameObject& other = engine.createObject("Player2");
  other.addComponent<PlayerController>();
  // A handle turns false once its object is destroyed, which makes the removal visible without
  // touching the dead object.
  Handle<GameObject> h(other);
  frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(PlayerController::playerController.get(), pc);
}

TEST_F(PlayerMovement, ResetPositionPutsTheFishBackAndStopsItsTweens) {
  startRun();
  backend.drag({500, 500}, {900, 500}, 4);
  // Called without KillMovementRelated(), so this call has to stop the tweens by itself. Otherwise
  // they would pull the fish away again during the wait.
  pc->resetPosition();
  seconds(0.5);
  EXPECT_EQ(fishAt(), Vec3(0)) << "the steering tweens were killed";
}

}  // namespace
}  // namespace marevo::test
