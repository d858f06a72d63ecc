// What one camera draws: batches of equal mesh and material, culling by frustum, bend and layer,
// and see-through draws after the opaque ones, back to front.
#include <gtest/gtest.h>

#include "GlTestScene.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderRegistry.h"
#include "platform/sdl/gl/DrawList.h"

namespace marevo {
namespace {

// Each test fills the engine with boxes, calls build() and then reads the list on the CPU; no GL
// context is opened. The constructor adds the camera first and runs one frame, so the scene has
// already ticked once before a test adds its objects.
class DrawListTest : public testing::RenderFixture {
 protected:
  DrawListTest() : camera(testing::addCamera(engine, Color::black())) { frames(1); }
  void build(const WorldBend& bend = {}) { list.build(RenderRegistry::of(engine), camera, bend); }

  Camera& camera;
  DrawList list;
  std::shared_ptr<Mesh> box = testing::unitBox();
};

TEST_F(DrawListTest, EqualMeshAndMaterialAreOneInstancedBatch) {
  auto red = testing::unlit({1, 0, 0});
  auto blue = testing::unlit({0, 0, 1});
  // Integer division lays the boxes out in 4 columns and 3 rows: x runs from -1.5 to 1.5 and y
  // from -1 to 1, all in view at z = 20.
  for (int i = 0; i < 12; ++i) testing::addBox(engine, {float(i % 4) - 1.5f, float(i / 4) - 1, 20}, box, red);
  for (int i = 0; i < 3; ++i) testing::addBox(engine, {float(i), 2, 25}, box, blue);
  build();
  ASSERT_EQ(list.batches().size(), 2u);
  int redCount = 0, blueCount = 0;
  // Whatever is not red counts as blue, which holds because the assertion above allows just two
  // batches.
  for (const DrawBatch& b : list.batches()) (b.material == red.get() ? redCount : blueCount) += b.instanceCount;
  EXPECT_EQ(redCount, 12);
  EXPECT_EQ(blueCount, 3);
  EXPECT_EQ(list.instances().size(), 15u);
  // A unit box has 6 faces of 2 triangles, so 15 instances make 180 triangles although only two
  // batches are drawn.
  EXPECT_EQ(list.triangles(), 15 * 12);
}

TEST_F(DrawListTest, WhatTheCameraCannotSeeIsCulled) {
  auto m = testing::unlit({1, 1, 1});
  testing::addBox(engine, {0, 0, 10}, box, m);    // in view
  testing::addBox(engine, {0, 0, -10}, box, m);   // behind
  testing::addBox(engine, {100, 0, 10}, box, m);  // far to the right
  testing::addBox(engine, {0, 0, 2000}, box, m);  // past the far plane
  auto& hidden = testing::addBox(engine, {0, 0, 12}, box, m);
  hidden.gameObject().setLayer(5);
  // Clears bit 5 alone, so the four boxes on other layers still reach the frustum test.
  camera.setCullingMask(~(1u << 5));
  build();
  EXPECT_EQ(list.instances().size(), 1u);
  EXPECT_EQ(list.culled(), 3) << "the layer-masked box is skipped, not counted as culled";
}

TEST_F(DrawListTest, CullingSeesWhereTheBendMovesABox) {
  auto m = testing::unlit({1, 1, 1});
  // Below the view unbent; a world bent upwards lifts it into sight.
  testing::addBox(engine, {0, -40, 60}, box, m);
  build();
  EXPECT_EQ(list.instances().size(), 0u);
  WorldBend up;
  // A negative y curvature lifts distant things here; the box itself is not moved between the two
  // builds.
  up.curvature = {0, -0.01f, 0};
  build(up);
  EXPECT_EQ(list.instances().size(), 1u);
}

TEST_F(DrawListTest, SeeThroughAfterOpaqueBackToFront) {
  auto glass = testing::unlit({1, 1, 1, 0.5f});
  // Full alpha, yet it must still count as see-through because of its shader name; the glass above
  // qualifies by its alpha of 0.5.
  auto fade = testing::unlit({1, 1, 1, 1}, "Transparent/Fade");
  auto solid = testing::unlit({1, 0, 0});
  auto& nearGlass = testing::addBox(engine, {0, 0, 5}, box, glass);
  auto& farGlass = testing::addBox(engine, {0, 0, 30}, box, fade);
  // The solid box is the farthest of the three, so sorting by distance alone would not give the
  // expected order.
  testing::addBox(engine, {0, 0, 50}, box, solid);
  build();
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_FALSE(list.batches()[0].transparent);
  EXPECT_TRUE(list.batches()[1].transparent);
  EXPECT_EQ(list.batches()[1].material, farGlass.sharedMaterial().get()) << "the farther one first";
  EXPECT_EQ(list.batches()[2].material, nearGlass.sharedMaterial().get());
}

TEST_F(DrawListTest, OpaqueBatchesAreDrawnNearestFirst) {
  // Three materials at three distances, made in an order that is neither near nor far first.
  auto middle = testing::unlit({0, 1, 0});
  auto farthest = testing::unlit({0, 0, 1});
  auto nearest = testing::unlit({1, 0, 0});
  testing::addBox(engine, {0, 0, 30}, box, middle);
  testing::addBox(engine, {1, 0, 60}, box, farthest);
  testing::addBox(engine, {-1, 0, 65}, box, nearest);
  // The batch holds boxes at 65 and 8. Sorting by its first instance would put it last, and by the
  // average of 36.5 between the other two; only the nearest, 8, puts it first.
  testing::addBox(engine, {0, 1, 8}, box, nearest);  // this batch's nearest instance decides
  build();
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[0].material, nearest.get());
  EXPECT_EQ(list.batches()[0].instanceCount, 2);
  EXPECT_EQ(list.batches()[1].material, middle.get());
  EXPECT_EQ(list.batches()[2].material, farthest.get());
}

TEST_F(DrawListTest, SwimmingFishCarryTheirPhase) {
  auto m = testing::unlit({1, 1, 1});
  auto& g = engine.createObject("fish");
  g.transform().setPosition({0, 0, 10});
  auto& fish = g.addComponent<AnimatedMeshRenderer>();
  fish.setMesh(box);
  fish.setSharedMaterial(m);
  fish.setAmplitude(0.3f);
  fish.setPhase(0.25f);
  // Same mesh and same material as the fish, so swimming is the only thing that can split the
  // batch.
  testing::addBox(engine, {1, 0, 10}, box, m);
  build();
  ASSERT_EQ(list.batches().size(), 2u) << "a swimming mesh is not batched with a still one";
  int swimming = 0;
  for (const DrawBatch& b : list.batches()) {
    if (!b.swims) continue;
    ++swimming;
    // firstInstance indexes the instance array shared by all batches; swim holds the phase in x
    // and the amplitude in y.
    EXPECT_FLOAT_EQ(list.instances()[b.firstInstance].swim.x, 0.25f);
    EXPECT_FLOAT_EQ(list.instances()[b.firstInstance].swim.y, 0.3f);
  }
  EXPECT_EQ(swimming, 1);
}

TEST_F(DrawListTest, InvisibleAndEmptyRenderersDrawNothing) {
  auto m = testing::unlit({1, 1, 1});
  // Three separate reasons to draw nothing: switched off, a mesh without geometry, and no
  // material. All three stand in plain view, so culling cannot explain the empty list.
  testing::addBox(engine, {0, 0, 10}, box, m).setVisible(false);
  testing::addBox(engine, {0, 0, 10}, std::make_shared<Mesh>("empty"), m);
  testing::addBox(engine, {0, 0, 10}, box, nullptr);
  build();
  EXPECT_TRUE(list.batches().empty());
}

}  // namespace
}  // namespace marevo
