// Scene-object tweens: additive moves that add up, kill by target, rotations and look-at, and
// tweens whose object (or owning component) is destroyed while they run.
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "platform/engine/GameObject.h"

namespace marevo {
namespace {

using tweentest::floatTween;
using tweentest::frames;
using tweentest::LogCapture;

// Runs tweens on transforms and component fields inside a fresh Engine, steps it a set number of
// frames and compares position, scale or facing with values worked out by hand. One second is 64
// frames, so a 0.5 s tween needs 32, and the final waits run past the end. Tweens start through
// static Tweens calls, which act on the engine alive in that scope, and a transform passed in also
// serves as the key for killing its tweens later. Rotation is judged by the forward vector, with a
// tolerance for rounding.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct AdditiveMove {
  Vec3 amount;
  Ease ease;
  float duration;
};

// Each move adds its own amount instead of heading for a fixed end point. The amounts sum to (2.5,
// 3, 5), so the fish goes from (1, 2, 3) to (3.5, 5, 8). Different eases and lengths keep the
// result from depending on a shared curve or end frame.
TEST(AdditiveMoves, StartedOnConsecutiveFramesAddUpToTheSumOfTheirMoves) {
  const AdditiveMove moves[] = {
      {{2, 0, 0}, Ease::OutQuad, 0.5f},
      {{0, -1, 4}, Ease::InOutSine, 0.25f},
      {{-0.5f, 3, 0}, Ease::OutBack, 0.75f},
      {{1, 1, 1}, Ease::Linear, 0.3f},
  };
  Engine engine;
  Transform& t = engine.createObject("fish").transform();
  const Vec3 start{1, 2, 3};
  t.setPosition(start);
  Vec3 sum{0, 0, 0};
  for (const auto& m : moves) {
    Tweens::moveBy(t, m.amount, m.duration).setEase(m.ease);
    sum += m.amount;
    frames(engine, 1);
  }
  // Four frames have passed and the shortest move needs 16, so none can have ended yet.
  EXPECT_EQ(engine.tweens().activeCount(), 4) << "all running at once";
  // The longest move starts after two frames and lasts 48, so it is over by frame 50 of the 68
  // run.
  frames(engine, 64);
  expectNear(t.position(), start + sum);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

// The z total is 4 + 2 from the tweens plus 1 from the push, which gives 7. A tween that wrote
// absolute positions would erase the push; these apply only the change since their last step.
TEST(AdditiveMoves, ApplyOnlyTheirChangeOnTopOfOtherMovement) {
  Engine engine;
  Transform& t = engine.createObject("fish").transform();
  Tweens::moveBy(t, {0, 0, 4}, 0.5f).setEase(Ease::Linear);
  Tweens::moveBy(t, {0, 0, 2}, 0.5f).setEase(Ease::InQuad).setDelay(0.25f);
  // At frame 16 the first move is half done and the second is just leaving its delay, so the push
  // lands while both still have distance to cover.
  frames(engine, 16);
  // Something else pushes the fish sideways and forwards; the tweens keep their share.
  t.setPosition(t.position() + Vec3(10, 0, 1));
  frames(engine, 64);
  expectNear(t.position(), {10, 0, 7});
}

TEST(AdditiveMoves, FloatPropertiesAddUpToo) {
  Engine engine;
  float speed = 5;
  for (const float boost : {1.0f, 2.5f, -0.5f}) {
    Tweens::by([&speed] { return speed; }, [&speed](float v) { speed = v; }, boost, 0.4f);
    frames(engine, 1);
  }
  frames(engine, 40);
  EXPECT_NEAR(speed, 8, 1e-5);
}

// Runs once with a plain kill and once with a completing one. Both count as kills, so onKill fires
// twice either way, while onComplete fires only when completion is asked for.
TEST(KillByTarget, KillsOnlyThatTargetsTweens) {
  for (const bool complete : {false, true}) {
    Engine engine;
    Transform& a = engine.createObject("A").transform();
    Transform& b = engine.createObject("B").transform();
    int aCompletes = 0;
    int aKills = 0;
    int bCompletes = 0;
    Tweens::move(a, {0, 0, 8}, 1).onComplete([&] { ++aCompletes; }).onKill([&] { ++aKills; });
    Tweens::scale(a, 3, 1).onComplete([&] { ++aCompletes; }).onKill([&] { ++aKills; });
    Tweens::move(b, {0, 0, 8}, 1).onComplete([&] { ++bCompletes; });
    Tweens::scale(b, 3, 1);
    frames(engine, 16);
    // Taken before the kill, so the exact comparison 70 frames later shows that a killed tween
    // neither jumped nor kept moving.
    const Vec3 aPositionAtKill = a.position();
    const Vec3 aScaleAtKill = a.localScale();
    EXPECT_TRUE(Tweens::isTweening(&a));

    EXPECT_EQ(Tweens::kill(&a, complete), 2);
    EXPECT_FALSE(Tweens::isTweening(&a));
    EXPECT_TRUE(Tweens::isTweening(&b));
    EXPECT_EQ(aKills, 2);
    EXPECT_EQ(aCompletes, complete ? 2 : 0);
    frames(engine, 70);
    // Killed: left where they were; completed: at their ends.
    EXPECT_EQ(a.position(), complete ? Vec3(0, 0, 8) : aPositionAtKill) << "complete=" << complete;
    EXPECT_EQ(a.localScale(), complete ? Vec3(3) : aScaleAtKill) << "complete=" << complete;
    EXPECT_EQ(b.position(), Vec3(0, 0, 8)) << "B's tweens ran to their end";
    EXPECT_EQ(b.localScale(), Vec3(3));
    EXPECT_EQ(bCompletes, 1);
  }
}

// The float's address is only a tag here, set by hand with setTarget; the id is a second,
// independent way to reach the same tween. The return values are the number of tweens matched.
TEST(KillByTarget, PauseAndPlayByTargetAndById) {
  Engine engine;
  float a = 0;
  float b = 0;
  floatTween(a, 1, 0.5f).setTarget(&a).setId("hud");
  floatTween(b, 1, 0.5f).setTarget(&b);
  EXPECT_EQ(Tweens::pause(&a), 1);
  frames(engine, 8);
  EXPECT_EQ(a, 0);
  EXPECT_GT(b, 0);
  // Played and paused again with no frame in between, so a must still be 0 after the next eight
  // frames.
  EXPECT_EQ(Tweens::playById("hud"), 1);
  EXPECT_EQ(Tweens::pauseById("hud"), 1);
  frames(engine, 8);
  EXPECT_EQ(a, 0);
  Tweens::play(&a);
  frames(engine, 40);
  EXPECT_EQ(a, 1);
  floatTween(a, 2, 1).setId("hud");
  // Matches one tween, not two: the first "hud" tween finished during the 40 frames above and its
  // id no longer counts.
  EXPECT_EQ(Tweens::killById("hud", true), 1);
  EXPECT_EQ(a, 2);
  floatTween(a, 0, 1);
  floatTween(b, 0, 1);
  EXPECT_EQ(Tweens::killAll(), 2);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST(TransformTweens, MoveLocalScaleAndRotate) {
  Engine engine;
  GameObject& parent = engine.createObject("parent");
  parent.transform().setPosition({100, 0, 0});
  GameObject& child = engine.createObject("child", &parent);
  Transform& t = child.transform();
  Tweens::moveLocal(t, {0, 2, 0}, 0.5f);
  Tweens::scale(t, {1, 2, 3}, 0.5f);
  // A yaw of 90 degrees turns forward into right. The parent is not rotated, so the local and
  // world facing agree.
  Tweens::rotateLocal(t, math::euler({0, 90, 0}), 0.5f);
  frames(engine, 40);
  expectNear(t.localPosition(), {0, 2, 0});
  expectNear(t.position(), {100, 2, 0});
  EXPECT_EQ(t.localScale(), Vec3(1, 2, 3));
  expectNear(t.forward(), math::right);

  // This move is in world space: with the parent at x = 100, reaching the world origin means a
  // local x of -100.
  Tweens::move(t, {0, 0, 0}, 0.25f);
  frames(engine, 20);
  expectNear(t.position(), {0, 0, 0});
}

// A 360 degree turn ends in the orientation it began with, so blending between the two
// orientations would show no movement. Tweening the angles gives the full turn: 90 degrees after
// 16 frames and 180 after 32.
TEST(TransformTweens, EulerRotationSpinsAllTheWayRound) {
  Engine engine;
  Transform& t = engine.createObject("wheel").transform();
  Tweens::rotateEuler(t, {0, 360, 0}, 1).setEase(Ease::Linear);
  frames(engine, 16);
  expectNear(t.forward(), math::right);  // a quarter turn
  frames(engine, 16);
  expectNear(t.forward(), -math::forward);
  frames(engine, 40);
  expectNear(t.forward(), math::forward);
}

// The point lies straight along +x from the eel, so the whole turn is 90 degrees. Half of the 32
// frames gives 45 degrees, which is the normalised (1, 0, 1).
TEST(TransformTweens, LookAtTurnsToFaceThePoint) {
  Engine engine;
  Transform& t = engine.createObject("eel").transform();
  t.setPosition({1, 0, 1});
  Tweens::lookAt(t, {11, 0, 1}, 0.5f).setEase(Ease::Linear);
  frames(engine, 16);
  expectNear(t.forward(), glm::normalize(Vec3(1, 0, 1)));
  frames(engine, 24);
  expectNear(t.forward(), math::right);
  expectNear(t.position(), {1, 0, 1});
}

// The second turn starts while the first is running, and 45 + 45 gives the quarter turn to the
// right.
TEST(TransformTweens, AdditiveRotationsAddUp) {
  Engine engine;
  Transform& t = engine.createObject("top").transform();
  Tweens::rotateBy(t, math::euler({0, 45, 0}), 0.25f);
  frames(engine, 1);
  Tweens::rotateBy(t, math::euler({0, 45, 0}), 0.5f).setEase(Ease::InOutSine);
  frames(engine, 40);
  expectNear(t.forward(), math::right);
}

struct DestroyCase {
  const char* name;
  bool destroyComponent;  // the owner is a component rather than the object
};

struct Glow : Behaviour<Glow> {
  float level = 0;
};

// Three tweens run on one crab: a move and a paused scale on its transform, and one owned by the
// Glow component. Destroying the component ends only the last; destroying the object ends all
// three. The owned tween reports a kill but no completion.
TEST(DestroyedTarget, ItsTweensEndQuietly) {
  const DestroyCase table[] = {{"object", false}, {"component", true}};
  for (const auto& row : table) {
    Engine engine;
    GameObject& crab = engine.createObject("crab");
    Glow& glow = crab.addComponent<Glow>();
    int moveCompletes = 0;
    int levelCompletes = 0;
    int kills = 0;
    Tween move = Tweens::move(crab.transform(), {0, 0, 10}, 1).onComplete([&] { ++moveCompletes; });
    Tween paused = Tweens::scale(crab.transform(), 2, 1);
    paused.pause();
    Glow* g = &glow;
    // The lambdas write through g, so this tween must not run once glow is destroyed. Passing glow
    // as the first argument ties the tween to that lifetime.
    Tween level = Tweens::to(
                      glow, [g] { return g->level; }, [g](float v) { g->level = v; }, 1.0f, 1)
                      .onComplete([&] { ++levelCompletes; })
                      .onKill([&] { ++kills; });
    // Saved before anything is destroyed, because the object row needs the address as a key after
    // the crab is gone.
    const void* crabKey = &crab.transform();
    EXPECT_TRUE(Tweens::isTweening(g)) << "an owned tween is tagged with its owner";
    frames(engine, 8);
    LogCapture log;
    if (row.destroyComponent) {
      engine.destroy(glow);
    } else {
      engine.destroy(crab);
    }
    // The checks wait two frames, so they hold whether the tweens end at the destroy call or in a
    // following update.
    frames(engine, 2);
    EXPECT_FALSE(level.isActive()) << row.name;
    EXPECT_EQ(move.isActive(), row.destroyComponent) << row.name;
    EXPECT_EQ(paused.isActive(), row.destroyComponent) << row.name << ": paused ones go too";
    EXPECT_EQ(kills, 1) << row.name;
    EXPECT_EQ(levelCompletes, 0) << row.name;
    EXPECT_EQ(log.warnings(), 0) << row.name << ": quietly";
    // Completing by target finishes what is still alive and nothing that is gone.
    Tweens::kill(crabKey, true);
    EXPECT_EQ(moveCompletes, row.destroyComponent ? 1 : 0) << row.name;
    // Longer than the owned tween's full second, so a completion that was merely delayed would
    // show up here.
    frames(engine, 70);
    EXPECT_EQ(levelCompletes, 0) << row.name;
    EXPECT_EQ(engine.tweens().activeCount(), 0) << row.name;
  }
}

}  // namespace
}  // namespace marevo
