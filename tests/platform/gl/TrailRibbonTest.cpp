// A trail's ribbon: two vertices per point, across the path, as wide as the trail at that age.
#include <gtest/gtest.h>

#include "platform/render/RenderFixture.h"
#include "platform/render/TrailEffect.h"
#include "platform/sdl/gl/TrailRibbon.h"

namespace marevo {
namespace {

class TrailRibbonTest : public testing::RenderFixture {};

TEST_F(TrailRibbonTest, TwoVerticesPerPointFacingTheCamera) {
  auto& g = engine.createObject("trail");
  auto& t = g.addComponent<TrailEffect>();
  t.setTime(10);
  t.setWidth(2, 0);
  t.setMinVertexDistance(0.5f);
  for (int i = 0; i < 5; ++i) {
    g.transform().translate({0, 0, 1});
    engine.frame(0.1);
  }
  ASSERT_EQ(t.pointCount(), 5);
  std::vector<RibbonVertex> v;
  // Seen from above, the ribbon spreads along x.
  const int n = TrailRibbon::build(t, {0, 50, 3}, v);
  ASSERT_EQ(n, 10);
  ASSERT_EQ(v.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    const Vec3 a = v[2 * i].position, b = v[2 * i + 1].position;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << "flat towards a camera overhead";
    EXPECT_NEAR(glm::distance(a, b), t.widthAt(t.point(i)), 1e-4f);
    EXPECT_NEAR((a.z + b.z) * 0.5f, t.point(i).position.z, 1e-4f);
  }
  EXPECT_GT(glm::distance(v[8].position, v[9].position), glm::distance(v[0].position, v[1].position))
      << "the head is wider than the tail";
}

TEST_F(TrailRibbonTest, TooFewPointsGiveNothing) {
  auto& t = engine.createObject("trail").addComponent<TrailEffect>();
  std::vector<RibbonVertex> v;
  EXPECT_EQ(TrailRibbon::build(t, {0, 0, -5}, v), 0);
  EXPECT_TRUE(v.empty());
}

}  // namespace
}  // namespace marevo
