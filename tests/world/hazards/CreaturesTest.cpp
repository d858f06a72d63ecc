// Penguins, urchins, octopuses, the pufferfish and the traps: when they start and how fast they go.
#include <gtest/gtest.h>

#include "persistence/PreferenceKeys.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/TweenAnimation.h"
#include "support/LogCapture.h"
#include "world/hazards/CheckTurtle.h"
#include "world/hazards/CollisionRocksTrap.h"
#include "world/hazards/HazardsFixture.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/hazards/MovePenguin.h"
#include "world/hazards/OctopusActivation.h"
#include "world/hazards/OctopusActivationFast.h"
#include "world/hazards/PeixeBalao.h"
#include "world/hazards/PenguinBarrage.h"
#include "world/hazards/TargetPlayer.h"
#include "world/hazards/TrapActivator.h"
#include "world/hazards/TrapMove.h"
#include "world/hazards/Urchin.h"
#include "world/hazards/ignoreColision.h"
#include "world/hazards/moveRock.h"

namespace marevo::test {
namespace {

// Adds the builders shared by the tests below. The fixture's makeFish places the fish, and time
// moves on only through frames, seconds and runUntilTime, so each expected position or count
// follows from a known number of steps.
class Creatures : public HazardsFixture {
 protected:
  // The penguins are made first and the barrage component last, so its list can be filled from
  // children that already exist.
  GameObject& makeBarrage(int penguins) {
    GameObject& b = engine.createObject("Barrage");
    for (int i = 0; i < penguins; ++i) {
      GameObject& p = b.createChild("Penguin" + std::to_string(i));
      // Switched off before MovePenguin is added, so no penguin swims until the barrage shows it.
      p.setActive(false);
      p.addComponent<MovePenguin>();
    }
    b.addComponent<PenguinBarrage>();
    return b;
  }
  // Looks at each child's own switch, which is what the barrage turns on, whatever the state of
  // the parent.
  static int shown(const GameObject& b) {
    int n = 0;
    for (const auto& c : b.children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  // A one-second move by an offset. With autoPlay off it stands still until the code under test
  // starts it, so isPlaying proves that the hazard did so.
  TweenAnimation& addMove(GameObject& g, const Vec3& by) {
    auto& a = g.addComponent<TweenAnimation>();
    a.kind = "move";
    a.endVector = by;
    a.relative = true;
    a.autoPlay = false;
    a.duration = 1;
    return a;
  }
};

TEST_F(Creatures, BarrageOfFiveIsOutEightTenthsOfASecondAfterTheContact) {
  GameObject& b = makeBarrage(5);
  auto& barrage = *b.getComponent<PenguinBarrage>();
  frames(1);
  ASSERT_EQ(barrage.penguinSpawn.size(), 5u);
  EXPECT_EQ(shown(b), 0);
  // Taken after the setup frame, so the times below count from the contact and not from the start
  // of the engine.
  const double t0 = engine.gameTimeExact();
  barrage.StartSpawning();
  EXPECT_TRUE(barrage.startedSpawning);
  EXPECT_EQ(shown(b), 1) << "the first at once";
  // Each 0.2 s delay lands on the first frame at or after it (13 frames of 1/60 s).
  runUntilTime(t0, 0.5);
  // 13 frames take about 0.217 s, so the penguins appear at 0, 0.217, 0.433, 0.65 and 0.867 s:
  // three by 0.5, four by 0.75 and five by 0.9.
  EXPECT_EQ(shown(b), 3);
  runUntilTime(t0, 0.75);
  EXPECT_EQ(shown(b), 4);
  runUntilTime(t0, 0.9);
  EXPECT_EQ(shown(b), 5);
  runUntilTime(t0, 1.1);
  // The sixth call falls at about 1.083 s, finds nobody left to release and ends the repetition.
  EXPECT_FALSE(barrage.isInvoking()) << "an empty barrage stops its calls";
}

TEST_F(Creatures, SecondContactWhileReleasingSpeedsItUp) {
  GameObject& b = makeBarrage(5);
  auto& barrage = *b.getComponent<PenguinBarrage>();
  frames(1);
  const double t0 = engine.gameTimeExact();
  barrage.StartSpawning();
  runUntilTime(t0, 0.1);
  barrage.StartSpawning();
  runUntilTime(t0, 0.45);
  // The first chain releases at 0, 0.217 and 0.433 s, the second at about 0.1 and 0.32 s. Together
  // that makes five by 0.45 s, where one chain alone would have shown three.
  EXPECT_EQ(shown(b), 5) << "two chains release the five well before 0.8 s";
}

TEST_F(Creatures, ReleasedPenguinSwimsAlongItsForward) {
  GameObject& p = engine.createObject("Penguin");
  // A yaw of 90 degrees turns forward from +z to +x, so all movement has to show up in x.
  p.transform().setEulerAngles({0, 90, 0});
  p.addComponent<MovePenguin>();
  seconds(1.0);
  // Three units in one second. The tolerance of 0.06 is a little more than one frame of travel, 3
  // / 60 = 0.05.
  EXPECT_NEAR(p.transform().position().x, 3.0f, 0.06f);
  EXPECT_NEAR(p.transform().position().z, 0.0f, 1e-4f);
}

class UrchinReach : public Creatures, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(UrchinReach, StartsItsAnimationFromSevenUnits) {
  const auto [distance, plays] = GetParam();
  // The urchin stands at the origin, so the fish's z alone sets the distance. The reach includes
  // its limit: 7.0 plays and 7.01 does not.
  makeFish({0, 0, -distance});
  GameObject& u = engine.createObject("Urchin");
  auto& anim = addMove(u, {0, 1, 0});
  u.addComponent<Urchin>();
  frames(3);
  EXPECT_EQ(anim.tween().isPlaying(), plays) << "fish " << distance << " units away";
}

INSTANTIATE_TEST_SUITE_P(Distances, UrchinReach,
                         ::testing::Values(std::pair{7.0f, true}, std::pair{6.0f, true}, std::pair{7.01f, false}));

TEST_F(Creatures, UrchinPlaysItsAnimationOnceOnly) {
  makeFish({0, 0, -3});
  GameObject& u = engine.createObject("Urchin");
  addMove(u, {0, 1, 0});
  u.addComponent<Urchin>();
  seconds(1.5);
  // The move is relative, so a second play would lift the urchin to 2. Staying at 1 through the
  // next 1.5 s shows that it ran once.
  EXPECT_NEAR(u.transform().position().y, 1.0f, 1e-4f);
  seconds(1.5);
  EXPECT_NEAR(u.transform().position().y, 1.0f, 1e-4f) << "a finished animation is not started again";
}

class OctopusSpeed : public Creatures, public ::testing::WithParamInterface<bool> {};

TEST_P(OctopusSpeed, RisesAndGrowsEachInkCloudOnce) {
  const bool fast = GetParam();
  makeFish({0, 0, -10});
  GameObject& o = engine.createObject("OctopusTrap");
  GameObject& body = o.createChild("Body");
  GameObject& c1 = o.createChild("Cloud1");
  GameObject& c2 = o.createChild("Cloud2");
  for (GameObject* c : {&c1, &c2}) c->setActive(false);
  // Both kinds are driven through the base type, so the rest of the test is the same and only the
  // expected height differs.
  OctopusActivation& oc = fast ? static_cast<OctopusActivation&>(o.addComponent<OctopusActivationFast>())
                               : o.addComponent<OctopusActivation>();
  oc.Octopus = body;
  oc.cloud1 = c1;
  oc.cloud2 = c2;
  seconds(0.5);
  EXPECT_EQ(body.transform().position().y, 0.0f) << "idle until its trap is sprung";
  EXPECT_FALSE(c1.activeSelf());
  // The test springs the trap by setting the flag directly; no contact is needed.
  oc.move = true;
  const double t0 = engine.gameTimeExact();
  runUntilTime(t0, 2.0);
  // After 2 s the normal kind is at 2.0 and the fast one at 3.6, an average of 1 and 1.8 units per
  // second.
  EXPECT_NEAR(body.transform().position().y, fast ? 3.6f : 2.0f, 0.05f);
  EXPECT_TRUE(c1.activeSelf());
  EXPECT_TRUE(c2.activeSelf());
  // 6.2 s leaves the six-second growth 0.2 s to get going after the trap is sprung.
  runUntilTime(t0, 6.2);
  // Re-started every frame, a 6 s tween would still be far from its end.
  EXPECT_NEAR(c1.transform().localScale().x, 6.0f, 1e-3f);
  EXPECT_NEAR(c2.transform().localScale().z, 6.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OctopusSpeed, ::testing::Bool());

TEST_F(Creatures, PufferfishInflatesOnContactAndResets) {
  GameObject& fish = makeFish({0, 0, -2});
  fishSwim->speed = 4;
  GameObject& p = engine.createObject("Puffer");
  p.addComponent<SphereCollider>().setIsTrigger(true);
  // Three different values, so a reset that put one number on all axes would be noticed; the y
  // value is the one checked at the end.
  p.transform().setLocalScale({0.02674299f, 0.03566089f, 0.02322222f});
  auto& puffer = p.addComponent<PeixeBalao>();
  // At speed 4 the fish covers 0.8 of the 2 units in this time, so it has not arrived. After
  // another 0.5 s it has swum 2.8 and passed through the puffer.
  seconds(0.2);
  EXPECT_FALSE(puffer.scaling);
  seconds(0.5);
  ASSERT_TRUE(puffer.scaling) << "the fish swam into it";
  (void)fish;
  // Taken while it is still inflating, to show growth over time and not only the final size.
  const float early = p.transform().localScale().x;
  seconds(3.0);
  const float late = p.transform().localScale().x;
  EXPECT_GT(late, early);
  EXPECT_NEAR(late, 0.15f, 0.01f);
  puffer.restartReset();
  EXPECT_FALSE(puffer.scaling);
  EXPECT_FLOAT_EQ(p.transform().localScale().y, 0.03566089f);
}

TEST_F(Creatures, TrapZonesStartTheirAnimations) {
  GameObject& moved = engine.createObject("Rocks");
  auto& anim = addMove(moved, {0, -2, 0});
  GameObject& zone = engine.createObject("Zone");
  auto& rocks = zone.addComponent<CollisionRocksTrap>();
  rocks.objectToMove = moved;
  auto& activator = zone.addComponent<TrapActivator>();
  activator.objectToMove = moved;
  frames(1);
  rocks.Move();
  EXPECT_TRUE(anim.tween().isPlaying());
  // Stopped in between, because otherwise the animation would still be playing from the first zone
  // and the next check would prove nothing about the second.
  anim.kill();
  activator.MoveShark();
  EXPECT_TRUE(anim.tween().isPlaying());

  // Has no TweenAnimation. CollisionRocksTrap passes over that in silence, while TrapActivator
  // writes a log line with the [hazards] mark.
  GameObject& bare = engine.createObject("Bare");
  activator.objectToMove = bare;
  rocks.objectToMove = bare;
  testing::LogCapture log;
  rocks.Move();  // quietly nothing
  activator.MoveShark();
  EXPECT_TRUE(log.any("[hazards]"));
}

TEST_F(Creatures, SlidingTrapMovesAtFiveAndResets) {
  GameObject& t = engine.createObject("Trap");
  t.transform().setPosition({1, 0, 0});
  auto& trap = t.addComponent<TrapMove>();
  seconds(0.5);
  // The trap does not stir before moveShark is called, although half a second has gone by.
  EXPECT_EQ(t.transform().position(), Vec3(1, 0, 0));
  trap.moveShark();
  seconds(1.0);
  // Five units in one second; the tolerance of 0.11 is just over one frame of travel, 5 / 60 =
  // 0.083.
  EXPECT_NEAR(t.transform().position().z, 5.0f, 0.11f);
  trap.restartReset();
  EXPECT_EQ(t.transform().position(), Vec3(1, 0, 0));
  EXPECT_FALSE(trap.move);
}

TEST_F(Creatures, RockSlidesUntilItHitsARockThenReturnsHomeAndGoesAgain) {
  GameObject& wall = engine.createObject("Wall");
  wall.setTag("rock");
  wall.transform().setPosition({3, 0, 0});
  wall.addComponent<BoxCollider>();
  GameObject& r = engine.createObject("Rock");
  // Kinematic, so the script alone moves the rock and physics only reports what it touches.
  r.addComponent<Body>().setKinematic(true);
  r.addComponent<BoxCollider>();
  auto& rock = r.addComponent<moveRock>();
  rock.right = true;
  rock.speed = 40;
  frames(1);
  rock.enableMove();
  bool hit = false;
  // The limit of 120 frames keeps a missed contact from looping for ever; the assertion after the
  // loop then fails the test.
  for (int i = 0; i < 120 && !hit; ++i) {
    frames(1);
    hit = rock.returning;
  }
  ASSERT_TRUE(hit) << "meets the rock 2 units away";
  // Both boxes are one unit wide, so the faces meet when the centres are one unit apart: the wall
  // at 3 stops the rock at 2.
  EXPECT_NEAR(r.transform().position().x, 2.0f, 0.15f);
  bool home = false;
  for (int i = 0; i < 600 && !home; ++i) {
    frames(1);
    home = !rock.returning;
  }
  ASSERT_TRUE(home);
  // An exact comparison: on arrival the rock has to stand on its home, not merely near it.
  EXPECT_EQ(r.transform().position(), rock.originalPosition);
  seconds(0.2);
  EXPECT_GT(r.transform().position().x, 0.3f) << "sets off again while timeToMove stays set";
  // Unlike arriving home, a reset also clears timeToMove, so the rock does not set off again.
  rock.restartReset();
  EXPECT_EQ(r.transform().position(), rock.originalPosition);
  EXPECT_FALSE(rock.timeToMove);
}

TEST_F(Creatures, SlidersTakeTheirHomeWhereTheirSectionIsPlacedNotInThePool) {
  // A section copy wakes in the pool at the origin, hidden, and is shown later at z 900.
  GameObject& section = engine.createObject("Section");
  GameObject& rockObject = section.createChild("Slider");
  rockObject.transform().setLocalPosition({0, 0, 48});
  auto& rock = rockObject.addComponent<moveRock>();
  rock.right = true;
  GameObject& trapObject = section.createChild("Trap");
  trapObject.transform().setLocalPosition({1, 0, 20});
  auto& trap = trapObject.addComponent<TrapMove>();
  // Lets both components start while the section is still at the origin; a home stored now and not
  // renewed would be wrong later.
  frames(1);
  section.setActive(false);
  // Moved while hidden and then shown. World positions become 900 + 48 = 948 for the slider and
  // 900 + 20 = 920 for the trap, and these are the homes that the resets must restore.
  section.transform().setPosition({0, 0, 900});
  section.setActive(true);
  rock.enableMove();
  trap.moveShark();
  seconds(0.5);
  EXPECT_GT(rockObject.transform().position().x, 0.5f);
  rock.restartReset();
  trap.restartReset();
  EXPECT_EQ(rockObject.transform().position(), Vec3(0, 0, 948)) << "home is in the placed section";
  EXPECT_EQ(trapObject.transform().position(), Vec3(1, 0, 920));
}

TEST_F(Creatures, RateFollowerKeepsItsPlaceAlongTheRunAndReturnsToNormal) {
  makeFish({0, 0, 0});
  fishSwim->speed = 10;
  GameObject& f = engine.createObject("Blocker");
  f.transform().setPosition({1, 2, 5});
  auto& follow = f.addComponent<MoveAtPlayerRate>();
  seconds(1.0);
  const float fishZ = engine.findWithTag("Player")->transform().position().z;
  // Makes sure that the fish really swam; otherwise a blocker standing still at 5 would pass the
  // next check.
  EXPECT_GT(fishZ, 9.0f);
  // It started 5 ahead of the fish and must keep that gap in z, while x and y stay as placed.
  EXPECT_NEAR(f.transform().position().z, fishZ + 5, 1e-3f);
  EXPECT_NEAR(f.transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(f.transform().position().y, 2, 1e-4f);

  follow.followPlayer = false;
  // Only starts a delay of one second: following is still off after 0.9 s and on again after 1.1
  // s.
  follow.GoToNormalPosition();
  seconds(0.9);
  EXPECT_FALSE(follow.followPlayer);
  seconds(0.2);
  EXPECT_TRUE(follow.followPlayer) << "follows again 1 s later";
}

TEST_F(Creatures, TargetFollowerEasesTowardsItsTarget) {
  GameObject& target = engine.createObject("Target");
  target.transform().setPosition({0, 0, 10});
  GameObject& f = engine.createObject("Follower");
  auto& t = f.addComponent<TargetPlayer>();
  t.player = target;
  t.speed = 2;
  frames(1);
  const float first = f.transform().position().z;
  // Each frame covers the remaining distance times speed times frame time: 10 * 2 / 60, about
  // 0.333 in the first.
  EXPECT_NEAR(first, 10.0f * 2.0f / 60.0f, 1e-3f);
  seconds(3.0);
  // The gap shrinks by a thirtieth per frame, so after three more seconds only about 0.02 of the
  // 10 units is left.
  EXPECT_GT(f.transform().position().z, 9.9f);
}

TEST_F(Creatures, PassThroughLayerIsSwitchedOffForTheGame) {
  engine.createObject("Switch").addComponent<ignoreColision>();
  frames(1);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(0, 10));
  // Layer 9 is the control: only the pair 0 and 10 may be switched off, not collisions in general.
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 9));
}

TEST_F(Creatures, TurtleHighlightStaysUntilTheSkinWasSeen) {
  // The unseen case has to come first, because the preference set in the second pass is not
  // cleared between passes.
  for (const bool seen : {false, true}) {
    if (seen) PrefKeys::turtleSkinChecked.set(1);
    GameObject& effect = engine.createObject("Effect");
    effect.setActive(!seen);
    GameObject& button = engine.createObject("Button");
    // Inactive until its effect is assigned, so that the component already has it when the button
    // is switched on. The result is read at once, without a frame.
    button.setActive(false);
    button.addComponent<CheckTurtle>().effect = effect;
    button.setActive(true);
    EXPECT_EQ(effect.activeSelf(), !seen);
  }
}

}  // namespace
}  // namespace marevo::test
