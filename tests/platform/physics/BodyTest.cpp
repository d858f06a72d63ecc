// Bodies: velocity and gravity integration, kinematic moves, frozen rotation, copies and teardown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace marevo {
namespace {

// Each case gets its own engine and is stepped one frame at a time. 50 steps give 50 * 51 / 2 =
// 1275, so the fall is 9.81 * 0.0004 * 1275 = 5.003, a little more than the 4.905 of the exact
// formula.
TEST(Body, IntegratesVelocityAndGravityUnlessKinematic) {
  struct Case {
    const char* name;
    bool kinematic;
    bool gravity;
    Vec3 velocity;
    int steps;
    Vec3 expected;
  };
  // Velocity first, then position: after n steps y = -g dt² n(n+1)/2.
  const float dt = 0.02f;
  // No case sets gravity, so the expected falls rely on the world's default being 9.81 downwards.
  const float g = 9.81f;
  const Case cases[] = {
      {"coasting", false, false, {0, 0, 5}, 10, {0, 0, 1}},
      {"one step of fall", false, true, {0, 0, 0}, 1, {0, -g * dt * dt, 0}},
      {"one second of fall", false, true, {0, 0, 0}, 50, {0, -g * dt * dt * 1275, 0}},
      {"thrown forward", false, true, {0, 0, 10}, 50, {0, -g * dt * dt * 1275, 10}},
      {"kinematic ignores both", true, true, {0, 0, 5}, 50, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& g0 = engine.createObject("Body");
    Body& b = g0.addComponent<Body>();
    b.setKinematic(c.kinematic);
    b.setUseGravity(c.gravity);
    b.setVelocity(c.velocity);
    for (int i = 0; i < c.steps; ++i) engine.frame(0.02);
    const Vec3 p = g0.transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.name;
  }
}

TEST(Body, GravityIsAWorldSettingAndRejectsNonsense) {
  Engine engine;
  Physics::setGravity({0, 0, 0});
  // A vector with an infinite part is refused as a whole, so the zero set just before stays in
  // force and the body does not fall.
  Physics::setGravity({0, std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(Physics::gravity(), Vec3(0));
  GameObject& g = engine.createObject("Body");
  g.addComponent<Body>();
  for (int i = 0; i < 10; ++i) engine.frame(0.02);
  EXPECT_EQ(g.transform().position(), Vec3(0));
}

TEST(Body, MovesWaitForTheNextStepAndTheLastOneWins) {
  Engine engine;
  GameObject& g = engine.createObject("Fish");
  Body& b = g.addComponent<Body>();
  b.setKinematic(true);
  b.movePosition({0, 0, 3});
  b.movePosition({0, 0, 4});
  // A quarter turn about y takes forward from +z to +x, which the check on forward().x relies on.
  b.moveRotation(math::euler({0, 90, 0}));
  EXPECT_EQ(g.transform().position(), Vec3(0));
  // Frame time adds up until a full 0.02 s step is due: the first 0.01 s moves nothing, and the
  // second completes the step and applies the last requested position.
  engine.frame(0.01);  // no step yet
  EXPECT_EQ(g.transform().position(), Vec3(0));
  engine.frame(0.01);
  EXPECT_EQ(g.transform().position(), Vec3(0, 0, 4));
  EXPECT_NEAR(g.transform().forward().x, 1.0f, 1e-5f);
  b.movePosition({0, 0, 5});
  engine.frame(0.02);
  EXPECT_NEAR(b.stepVelocity().z, 50.0f, 1e-3f) << "one unit in one 0.02 s step";
  // With no new move requested, stepVelocity falls back to zero and does not keep the 50 of the
  // step before.
  engine.frame(0.02);
  EXPECT_EQ(b.stepVelocity(), Vec3(0)) << "standing still";
  // If a NaN got through it would spoil the transform for later steps; the body has to keep its
  // old place instead.
  b.movePosition({0, 0, std::numeric_limits<float>::quiet_NaN()});
  engine.frame(0.02);
  EXPECT_EQ(g.transform().position(), Vec3(0, 0, 5)) << "a bad move is ignored";
}

TEST(Body, FrozenAxesDoNotTurn) {
  struct Case {
    bool x, y, z;
    Vec3 expectedEuler;
  };
  const Case cases[] = {
      {false, false, false, {0, 90, 0}},
      {false, true, false, {0, 0, 0}},
      {true, false, true, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& g = engine.createObject("Spinner");
    Body& b = g.addComponent<Body>();
    b.setUseGravity(false);
    // Angular velocity is in degrees per second: 50 steps of 0.02 s at 90 make a quarter turn.
    // Freezing y stops it, while freezing x and z leaves it alone.
    b.setAngularVelocity({0, 90, 0});
    b.setFreezeRotation(c.x, c.y, c.z);
    for (int i = 0; i < 50; ++i) engine.frame(0.02);
    const Vec3 e = g.transform().eulerAngles();
    EXPECT_NEAR(e.y, c.expectedEuler.y, 0.01f) << c.x << c.y << c.z;
    // Brings the angle into a range around zero first, so that 359.995 counts as -0.005 and not as
    // a large error.
    EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 0.01f);
  }
}

TEST(Body, CopiesOfTemplatesJoinTheWorldWithTheirSettings) {
  Engine engine;
  // Built directly and not through the engine, so its collider and body stay out of the world's
  // counts.
  GameObject tpl("Shark");
  tpl.addComponent<SphereCollider>().setRadius(2);
  Body& tb = tpl.addComponent<Body>();
  tb.setKinematic(true);
  tb.setVelocity({0, 0, 3});
  tb.movePosition({9, 9, 9});
  EXPECT_EQ(engine.physics().colliderCount(), 0) << "templates never take part";
  EXPECT_EQ(engine.physics().bodyCount(), 0);

  GameObject& copy = engine.instantiate(tpl, {0, 0, 10}, math::identity());
  EXPECT_EQ(engine.physics().colliderCount(), 1);
  EXPECT_EQ(engine.physics().bodyCount(), 1);
  Body* cb = copy.getComponent<Body>();
  ASSERT_NE(cb, nullptr);
  EXPECT_TRUE(cb->isKinematic());
  EXPECT_EQ(cb->velocity(), Vec3(0, 0, 3));
  EXPECT_FLOAT_EQ(copy.getComponent<SphereCollider>()->radius(), 2.0f);
  // The copied collider has to find the copy's own body and not the template's.
  EXPECT_EQ(copy.getComponent<SphereCollider>()->attachedBody(), cb);
  engine.frame(0.02);
  EXPECT_EQ(copy.transform().position(), Vec3(0, 0, 10)) << "the template's pending move stays with it";

  engine.destroy(copy);
  // Destruction is completed by a frame, so the counts are read only after one has run.
  engine.frame(0.02);
  EXPECT_EQ(engine.physics().colliderCount(), 0);
  EXPECT_EQ(engine.physics().bodyCount(), 0);
}

TEST(Body, AttachedBodyFollowsTheHierarchy) {
  Engine engine;
  GameObject& rig = engine.createObject("Rig");
  Body& body = rig.addComponent<Body>();
  GameObject& loose = engine.createObject("Loose");
  auto& c = loose.addComponent<SphereCollider>();
  EXPECT_EQ(c.attachedBody(), nullptr);
  // attachedBody follows the current hierarchy: a parent change, a disabled body or a nearer one
  // shows at the next call, with no physics step between.
  loose.setParent(&rig);
  EXPECT_EQ(c.attachedBody(), &body);
  body.setEnabled(false);
  EXPECT_EQ(c.attachedBody(), nullptr) << "a disabled body moves nothing";
  body.setEnabled(true);
  Body& own = loose.addComponent<Body>();
  EXPECT_EQ(c.attachedBody(), &own) << "the nearest body wins";
  // Once the frame has removed the nearer body, the collider falls back to the one on its parent.
  engine.destroy(own);
  engine.frame(0.02);
  EXPECT_EQ(c.attachedBody(), &body);
}

}  // namespace
}  // namespace marevo
