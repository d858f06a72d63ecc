// Points along a Bézier path, the path move, and a flocking volume that keeps its agents inside.
#include <gtest/gtest.h>

#include "platform/curves/BezierPath.h"
#include "platform/curves/PathMove.h"
#include "platform/engine/Engine.h"
#include "platform/flock/FlockVolume.h"

namespace marevo {
namespace {

// Drives curve and flock components through a real Engine and compares the results with values
// that can be worked out by hand. Path points are given as a position followed by two handles,
// both offsets from it, and are queried by distance travelled rather than by curve parameter. The
// movement and flock tests set up their components first and then step frames of 1/60 s, since it
// is the frames that move things.
TEST(BezierPath, StraightHandlesGiveEvenSteps) {
  Engine engine;
  GameObject& g = engine.createObject("Path");
  g.transform().setPosition({0, 1, 0});
  BezierPath& p = g.addComponent<BezierPath>();
  p.setPoints({{{0, 0, 0}, {0, 0, 0}, {0, 0, 3}}, {{0, 0, 10}, {0, 0, -3}, {0, 0, 0}}});
  EXPECT_NEAR(p.length(), 10.0f, 1e-3f);
  const float distances[] = {0, 2.5f, 5, 9.9f, 10, 12};
  for (float d : distances) {
    // The control points lie at z 0, 3, 7 and 10, so using 2.5 / 10 as the curve parameter would
    // give 2.41, outside the tolerance. Distance 12 is past the end of an open path and stays at
    // 10.
    const Vec3 at = p.pointAtDistance(d);
    EXPECT_NEAR(at.z, std::min(d, 10.0f), 0.02f) << d;
    EXPECT_NEAR(at.y, 1.0f, 1e-4f) << "in the path object's space";
  }
  EXPECT_NEAR(glm::dot(p.directionAtDistance(5), math::forward), 1.0f, 1e-3f);
}

TEST(BezierPath, CurvedPathAndClosedLoop) {
  Engine engine;
  BezierPath& p = engine.createObject("Loop").addComponent<BezierPath>();
  // A circle of radius 1 from four points with the usual 0.5523 handles.
  const float k = 0.5523f;
  p.setPoints({{{1, 0, 0}, {0, 0, -k}, {0, 0, k}},
               {{0, 0, 1}, {k, 0, 0}, {-k, 0, 0}},
               {{-1, 0, 0}, {0, 0, k}, {0, 0, -k}},
               {{0, 0, -1}, {-k, 0, 0}, {k, 0, 0}}});
  // Adds the fourth arc, from the last point back to the first; three arcs alone would measure
  // about 4.71.
  p.closed = true;
  EXPECT_NEAR(p.length(), 2 * 3.14159f, 0.01f);
  for (float d : {0.3f, 1.7f, 4.4f}) EXPECT_NEAR(glm::length(p.pointAtDistance(d)), 1.0f, 0.002f);
  // On a closed path a distance past the length wraps round, where an open path holds its end.
  EXPECT_NEAR(glm::distance(p.pointAtDistance(p.length() + 0.5f), p.pointAtDistance(0.5f)), 0.0f, 1e-3f);
}

TEST(PathMove, FollowsAtItsSpeedInGameTime) {
  Engine engine;
  BezierPath& p = engine.createObject("Path").addComponent<BezierPath>();
  p.setPoints({{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}, {{0, 0, 20}, {0, 0, -1}, {0, 0, 0}}});
  GameObject& mover = engine.createObject("Mover");
  PathMove& m = mover.addComponent<PathMove>();
  m.path = p;
  m.speed = 4;
  m.loop = false;
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  EXPECT_NEAR(mover.transform().position().z, 4.0f, 0.02f) << "a second of game time at speed 4";
  engine.setTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  EXPECT_NEAR(mover.transform().position().z, 4.0f, 0.02f) << "stalls at time scale 0";
  engine.setTimeScale(1);
  // Ten seconds at speed 4 would cover 40 units with 16 left to go, so the move ends on the last
  // point and, with loop off, stops playing.
  for (int i = 0; i < 600; ++i) engine.frame(1.0 / 60);
  EXPECT_NEAR(mover.transform().position().z, 20.0f, 1e-3f);
  EXPECT_FALSE(m.playing);
}

TEST(FlockVolume, SpawnsItsPopulationAndKeepsItInside) {
  Engine engine;
  GameObject fish("Fish");
  GameObject& box = engine.createObject("FlockBox1");
  box.transform().setPosition({0, 0, 50});
  FlockVolume& v = box.addComponent<FlockVolume>();
  // The same template appears twice and the entries add up: 6 + 1 = 7 agents.
  v.startingPopulation = {{Handle<GameObject>(fish), 6}, {Handle<GameObject>(fish), 1}};
  engine.frame(1.0 / 60);
  EXPECT_EQ(v.agentCount(), 7);
  for (int i = 0; i < 600; ++i) engine.frame(1.0 / 60);
  for (const auto& a : v.agents()) EXPECT_TRUE(v.contains(a->transform().position()));
  v.clearAgents();
  // The counts are taken after one more frame, since destroyed objects stay until the frame ends.
  engine.frame(1.0 / 60);
  EXPECT_EQ(v.agentCount(), 0);
  EXPECT_EQ(box.childCount(), 0);
}

}  // namespace
}  // namespace marevo
