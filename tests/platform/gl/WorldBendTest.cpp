// The CPU bend the culling uses: flat near the origin, growing with the square of the distance.
#include <gtest/gtest.h>

#include "platform/render/RenderFixture.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/sdl/gl/WorldBend.h"

namespace marevo {
namespace {

// Checks the bend of a point against hand-worked offsets, its setup from the shader globals, and
// the bent box used for culling. The table below feeds one parameterised test, while the other two
// tests build their own bend. Only the depth past the origin, less the falloff, drives the offset;
// a point's own x and y do not change it.
struct BendCase {
  const char* name;
  Vec2 amount;
  float falloff;
  Vec3 curvature;
  Vec3 point;
  Vec3 expectedOffset;
};

class WorldBendTest : public testing::RenderFixture, public ::testing::WithParamInterface<BendCase> {};

TEST_P(WorldBendTest, OffsetOfAPoint) {
  const BendCase& c = GetParam();
  WorldBend b;
  b.amount = c.amount;
  // Shared by the cases, so a point at z 110 lies 100 past the origin.
  b.origin = {0, 0, 10};
  b.falloff = c.falloff;
  b.curvature = c.curvature;
  const Vec3 o = b.offset(c.point);
  EXPECT_NEAR(o.x, c.expectedOffset.x, 1e-4f);
  EXPECT_NEAR(o.y, c.expectedOffset.y, 1e-4f);
  EXPECT_NEAR(o.z, c.expectedOffset.z, 1e-4f);
}

// With 100 of depth left after the falloff, curvature 0.001 drops the point by 0.001 * 100 * 100 =
// 10. An amount of 50 shifts it by 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldBendTest,
    ::testing::Values(BendCase{"BehindTheOriginStaysFlat", {70, 70}, 0, {0, 0.001f, 0}, {3, 1, 5}, {0, 0, 0}},
                      BendCase{"InsideTheFalloffStaysFlat", {70, 0}, 20, {0, 0.001f, 0}, {0, 0, 29}, {0, 0, 0}},
                      BendCase{"CurvatureDropsWithTheSquare", {0, 0}, 0, {0, 0.001f, 0}, {0, 0, 110}, {0, -10, 0}},
                      BendCase{"AmountTurnsSideways", {50, -20}, 10, {0, 0, 0}, {0, 0, 120}, {5, -2, 0}},
                      BendCase{"BothAddUp", {100, 0}, 0, {0, 0.0005f, 0}, {7, 7, 110}, {10, -5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldBendTest, ReadsTheShaderGlobals) {
  ShaderGlobals::setVector("_BendAmount", {40, -30, 0, 0});
  ShaderGlobals::setVector("_BendOrigin", {1, 2, 3, 0});
  ShaderGlobals::setFloat("_BendFalloff", 15);
  ShaderGlobals::setVector("_Curvature", {0, 0.0005f, 0, 0});
  const WorldBend b = WorldBend::fromGlobals();
  EXPECT_EQ(b.amount, Vec2(40, -30));
  EXPECT_EQ(b.origin, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(b.falloff, 15);
  EXPECT_FLOAT_EQ(b.curvature.y, 0.0005f);
  EXPECT_FALSE(b.flat());
  ShaderGlobals::clear();
  EXPECT_TRUE(WorldBend::fromGlobals().flat());
}

TEST_F(WorldBendTest, BentBoundsHoldEveryBentCorner) {
  WorldBend b;
  b.amount = {-60, 30};
  b.falloff = 5;
  b.curvature = {0, 0.002f, 0};
  const Bounds box{{2, 1, 40}, {3, 2, 15}};
  const Bounds bent = b.bendBounds(box);
  // The bits of i pick the signs of x, y and z: i = 5 gives the corner (5, -1, 55).
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = box.center + box.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const Vec3 p = b.apply(corner);
    // The small margin absorbs float rounding between the two computations.
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, bent.min() - Vec3(1e-4f)))) << i;
    EXPECT_TRUE(glm::all(glm::lessThanEqual(p, bent.max() + Vec3(1e-4f)))) << i;
  }
  EXPECT_GT(bent.extents.y, box.extents.y) << "the far end drops further than the near end";
}

}  // namespace
}  // namespace marevo
