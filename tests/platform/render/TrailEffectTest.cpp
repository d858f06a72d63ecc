// Trails keep the points their object passed through for `time` seconds of game time.
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/TrailEffect.h"

namespace marevo {
namespace {

// Drives a trail component one frame at a time and checks how many points it holds, where they lie
// and how wide they are drawn. Each test gets its trail from makeTrail, moves the object with
// swim, then reads the points oldest first. A frame is exactly 0.25 s and a step one unit, so a
// point's age and place can be worked out by hand: the point at z = n is laid at n * 0.25 s.
constexpr double kFrame = 0.25;

class TrailEffectTest : public testing::RenderFixture {
 protected:
  TrailEffect& makeTrail(float time) {
    auto& g = engine.createObject("trail");
    auto& t = g.addComponent<TrailEffect>();
    t.setTime(time);
    t.setMinVertexDistance(0.5f);
    return t;
  }
  // One frame with the object moved one unit along z first.
  void swim(TrailEffect& t, int n) {
    // The move comes before the frame, so the first point lies at z = 1 and not at the starting
    // place.
    for (int i = 0; i < n; ++i) {
      t.transform().translate({0, 0, 1});
      engine.frame(kFrame);
    }
  }
};

TEST_F(TrailEffectTest, PointsExpireAfterTheTrailTime) {
  TrailEffect& t = makeTrail(1.0f);
  swim(t, 3);
  ASSERT_EQ(t.pointCount(), 3);
  EXPECT_FLOAT_EQ(t.point(0).position.z, 1);
  EXPECT_FLOAT_EQ(t.point(2).position.z, 3);
  swim(t, 2);
  // z = 1 was laid at 0.25 s and is a second old at 1.25 s: it has gone.
  EXPECT_EQ(t.pointCount(), 4);
  EXPECT_FLOAT_EQ(t.point(0).position.z, 2) << "oldest first";
  EXPECT_FLOAT_EQ(t.point(3).position.z, 5);
}

TEST_F(TrailEffectTest, StandingStillAddsNoPointsAndTheOldOnesFade) {
  TrailEffect& t = makeTrail(1.0f);
  swim(t, 2);
  frames(2, kFrame);
  EXPECT_EQ(t.pointCount(), 2);
  // At 1.0 s the point laid at 0.25 s is 0.75 s old, so its width is 1 + (0 - 1) * 0.75 = 0.25.
  EXPECT_FLOAT_EQ(t.widthAt(t.point(0)), 0.25f) << "three quarters of the way from start width 1 to end 0";
  frames(2, kFrame);
  EXPECT_EQ(t.pointCount(), 0);
}

TEST_F(TrailEffectTest, SmallMovesBelowTheVertexDistanceAreSkipped) {
  TrailEffect& t = makeTrail(5.0f);
  // Distance counts from the last kept point, not from the last frame: 0.4 and 0.6 are too near
  // 0.2, while 0.8 is 0.6 away.
  for (int i = 0; i < 4; ++i) {
    t.transform().translate({0.2f, 0, 0});
    engine.frame(kFrame);
  }
  // Points at x = 0.2 (the first), then once 0.5 from it: 0.8.
  ASSERT_EQ(t.pointCount(), 2);
  EXPECT_NEAR(t.point(1).position.x, 0.8f, 1e-5f);
}

TEST_F(TrailEffectTest, TimeScaleZeroFreezesTheTrail) {
  TrailEffect& t = makeTrail(0.5f);
  swim(t, 2);
  engine.setTimeScale(0);
  // These 2 s of real time are four times the trail time, so ageing by real time would empty the
  // trail.
  frames(8, kFrame);
  EXPECT_EQ(t.pointCount(), 2);
}

TEST_F(TrailEffectTest, ClearAndEmitting) {
  TrailEffect& t = makeTrail(5.0f);
  swim(t, 3);
  t.clear();
  EXPECT_EQ(t.pointCount(), 0);
  t.setEmitting(false);
  swim(t, 3);
  EXPECT_EQ(t.pointCount(), 0);
  t.setEmitting(true);
  swim(t, 1);
  EXPECT_EQ(t.pointCount(), 1);
}

TEST_F(TrailEffectTest, ALongTrailGrowsItsBufferAndKeepsOrder) {
  TrailEffect& t = makeTrail(100.0f);
  // 200 frames last 50 s, half the trail time, so no point expires.
  swim(t, 200);
  ASSERT_EQ(t.pointCount(), 200);
  for (int i = 0; i < 200; ++i) ASSERT_FLOAT_EQ(t.point(i).position.z, static_cast<float>(i + 1));
}

TEST_F(TrailEffectTest, BadValuesAreRefused) {
  TrailEffect& t = makeTrail(2.0f);
  // Capturing starts after makeTrail, so the three lines counted come from the three refused
  // setters.
  testing::LogCapture log;
  t.setTime(0);
  t.setWidth(-1, 0);
  t.setMinVertexDistance(-0.1f);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_FLOAT_EQ(t.time(), 2.0f);
  EXPECT_FLOAT_EQ(t.startWidth(), 1.0f);
  EXPECT_FLOAT_EQ(t.minVertexDistance(), 0.5f);
}

}  // namespace
}  // namespace marevo
