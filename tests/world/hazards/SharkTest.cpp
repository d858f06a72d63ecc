// The charging shark's timings and the shark boss's launch cadence.
#include <gtest/gtest.h>

#include "world/hazards/HazardsFixture.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/hazards/MoveSharkToPlayer.h"
#include "world/hazards/SharkBoss.h"

namespace marevo::test {
namespace {

// Steps an engine by hand to check when a shark turns, charges, stops and is removed, and how a
// boss launches copies of a template shark. The single-shark tests let the shark find the fish,
// set its move flag themselves and measure time from that moment; the boss tests only watch the
// sharks that appear under the boss. Components advance only while frames run, so state is read
// between steps. Sharks that remove themselves are watched through handles, which read empty once
// the object is gone.
class Shark : public HazardsFixture {};

TEST_F(Shark, ChargeFromTenUnitsIsRemovedFourSecondsLater) {
  makeFish({0, 0, 0});
  GameObject& s = engine.createObject("Shark");
  s.transform().setPosition({0, 0, 10});
  auto& shark = s.addComponent<MoveSharkToPlayer>();
  // These frames let the shark find its player before the charge is set off.
  frames(2);
  ASSERT_TRUE(shark.player);
  EXPECT_EQ(s.transform().position(), Vec3(0, 0, 10)) << "a waiting shark stays put";

  // The handle is taken while the shark lives, because the plain references to it must not be used
  // after the removal.
  Handle<GameObject> handle(s);
  shark.move = true;
  const double began = engine.gameTimeExact();
  frames(30);
  EXPECT_LT(s.transform().position().z, 9.5f) << "the charge closes in";
  runUntilTime(began, 3.95);
  ASSERT_TRUE(handle) << "still there just before its time";
  EXPECT_FALSE(shark.stop) << "never got within a unit";
  // The fish is at the origin, so z above 1 means the shark is still outside the stopping
  // distance. The removal that follows therefore comes from the 4 s limit and not from the 2 s
  // after a stop.
  EXPECT_GT(s.transform().position().z, 1.0f);
  runUntilTime(began, 4.05);
  EXPECT_FALSE(handle) << "removed 4 s after the charge began";
}

TEST_F(Shark, StopsAtOnceWithinAUnitAndGoesTwoSecondsLater) {
  makeFish({0, 0, 0});
  GameObject& s = engine.createObject("Shark");
  s.transform().setPosition({0, 0, 1.5f});
  auto& shark = s.addComponent<MoveSharkToPlayer>();
  frames(1);
  Handle<GameObject> handle(s);
  shark.move = true;
  double stoppedAt = -1;
  // The flag is checked after each single frame, so the recorded time is exact to one frame. The
  // value -1 means not stopped yet, and the frame limit ends the loop if the stop never comes.
  for (int i = 0; i < 240 && stoppedAt < 0; ++i) {
    frames(1);
    if (shark.stop) stoppedAt = engine.gameTimeExact();
  }
  ASSERT_GT(stoppedAt, 0) << "a charge from 1.5 units reaches the fish";
  EXPECT_LE(glm::length(s.transform().position()), 1.0f);
  const Vec3 whereItStopped = s.transform().position();
  frames(10);
  EXPECT_NEAR(glm::distance(s.transform().position(), whereItStopped), 0.0f, 1e-4f)
      << "a stopped shark no longer moves";
  runUntilTime(stoppedAt, 1.95);
  EXPECT_TRUE(handle);
  runUntilTime(stoppedAt, 2.05);
  EXPECT_FALSE(handle);
}

TEST_F(Shark, WaitingSharkTurnsToFaceTheFish) {
  makeFish({5, 0, 0});
  GameObject& s = engine.createObject("Shark");
  auto& shark = s.addComponent<MoveSharkToPlayer>();
  (void)shark;
  seconds(1.0);
  // The fish lies along +x, so a dot product above 0.99 means the shark faces it to within about 8
  // degrees.
  EXPECT_GT(glm::dot(s.transform().forward(), Vec3(1, 0, 0)), 0.99f);
  EXPECT_NEAR(glm::length(s.transform().position()), 0.0f, 1e-5f) << "it only turns until its trap is sprung";
}

TEST_F(Shark, BossRunsFourChainsOfAShotEveryFiveSeconds) {
  makeFish({0, 0, -30});
  GameObject tpl("SharkTemplate");
  tpl.addComponent<MoveSharkToPlayer>();
  GameObject& boss = engine.createObject("Boss");
  // With following switched off the boss stays at the origin, so its points keep their world x of
  // -2 and 2 for the check below.
  boss.addComponent<MoveAtPlayerRate>().followPlayer = false;
  for (float x : {-2.0f, 2.0f}) boss.createChild("Point").transform().setPosition({x, 0, 0});
  auto& b = boss.addComponent<SharkBoss>();
  b.spawnPoints = {boss.child(0), boss.child(1)};
  b.shark = tpl;

  // The list is fetched anew at each call because sharks are added and removed between frames.
  auto sharks = [&] { return boss.getComponentsInChildren<MoveSharkToPlayer>(); };
  const double t0 = engine.gameTimeExact();
  frames(1);
  EXPECT_EQ(sharks().size(), 1u);
  runUntilTime(t0, 1.6);
  ASSERT_EQ(sharks().size(), 4u) << "one now and one after 0.5, 1 and 1.5 s";
  for (auto* s : sharks()) {
    const float x = s->transform().position().x;
    EXPECT_TRUE(std::abs(std::abs(x) - 2.0f) < 1e-4f) << "launched from a spawn point";
    EXPECT_TRUE(s->player) << "aimed at the fish";
  }
  Handle<MoveSharkToPlayer> first(sharks()[0]);
  runUntilTime(t0, 2.9);
  EXPECT_FALSE(first->move) << "watches the fish for 3 s";
  runUntilTime(t0, 3.1);
  EXPECT_TRUE(first->move) << "then charges";
  // Each chain repeats after 3 s of watching plus 2 s, so the first launches again at 5 s and the
  // second not before 5.5 s. At 5.1 s that makes 4 + 1 = 5, as the first shark is removed only at
  // 3 + 4 = 7 s.
  runUntilTime(t0, 5.1);
  EXPECT_EQ(sharks().size(), 5u) << "the first chain launches again 2 s after its charge";
  runUntilTime(t0, 7.1);
  EXPECT_FALSE(first) << "removed 4 s into its charge";
}

TEST_F(Shark, ABossPlacedFarAheadIsMetAndItsSplashesGo) {
  GameObject& fish = makeFish({0, 0, 0});
  fishSwim->speed = 16;  // the last stage's pace
  GameObject tpl("SharkTemplate");
  tpl.addComponent<MoveSharkToPlayer>();
  GameObject splashTpl("Splash");
  // A section placed 216 units ahead, its boss halfway along.
  GameObject& section = engine.createObject("Section");
  section.transform().setPosition({0, 0, 216});
  GameObject& boss = section.createChild("Boss");
  // The boss stands at z 216 + 16.5 = 232.5. A fish swimming 16 units a second from 0 is 14 units
  // short of it after 218.5 units, at about 13.7 s.
  boss.transform().setLocalPosition({0, 0, 16.5f});
  auto& rate = boss.addComponent<MoveAtPlayerRate>();
  rate.engageDistance = 14;
  rate.escortDistance = 100;
  for (float x : {-2.0f, 2.0f}) boss.createChild("Point").transform().setLocalPosition({x, 2, 0});
  auto& b = boss.addComponent<SharkBoss>();
  b.spawnPoints = {boss.child(0), boss.child(1)};
  b.shark = tpl;
  b.effect = splashTpl;

  auto splashes = [&] {
    int n = 0;
    // Copies carry the "(Clone)" suffix and appear among the scene's roots, so the template named
    // "Splash" is not counted.
    for (const auto& root : engine.activeScene().roots()) n += root->name() == "Splash(Clone)";
    return n;
  };
  float nearest = 1e9f, bossAheadWhenMet = 0;
  int mostSplashes = 0;
  bool met = false;
  // The loop has no early exit, because the last check needs the fish to have gone past the boss.
  for (int f = 0; f < 60 * 24; ++f) {
    frames(1);
    const float fishZ = fish.transform().position().z;
    const float ahead = boss.transform().position().z - fishZ;
    // The slack of 0.01 lets rounding in the positions pass when the boss is held at its distance
    // of 14.
    if (!met && ahead <= 14.01f) {
      met = true;
      bossAheadWhenMet = ahead;
    }
    // Only charging sharks count, so one that is still waiting beside the boss cannot satisfy the
    // distance check.
    for (auto* s : boss.getComponentsInChildren<MoveSharkToPlayer>())
      if (s->move) nearest = std::min(nearest, glm::distance(s->transform().position(), fish.transform().position()));
    // This keeps the highest number present at one time, not the total; splashes that stayed would
    // add up with each launch.
    mostSplashes = std::max(mostSplashes, splashes());
  }
  ASSERT_TRUE(met) << "the boss waits where it stands until the fish comes";
  EXPECT_NEAR(bossAheadWhenMet, 14, 0.5f);
  EXPECT_LT(nearest, 3.0f) << "its sharks reach the fish";
  EXPECT_LE(mostSplashes, 4) << "each splash goes after its moment";
  EXPECT_LT(boss.transform().position().z, fish.transform().position().z) << "after its escort the fish swims past";
}

}  // namespace
}  // namespace marevo::test
