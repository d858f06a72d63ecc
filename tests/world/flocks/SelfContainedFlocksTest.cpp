// The two self-contained flocks: the App's entities (steering, the box walls) and the boids of a
// controller (spawning, turning only with company of their kind).
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"
#include "world/flocks/App.h"
#include "world/flocks/Boid.h"
#include "world/flocks/BoidsController.h"
#include "world/flocks/Entity.h"

namespace marevo {
namespace {

struct SelfContainedFlocks : test::EngineFixture {
  // The instance is static and outlives the engine of a test, so it is cleared here and the next
  // test starts without an old App.
  void TearDown() override { App::instance.reset(); }
};

TEST_F(SelfContainedFlocks, TheAppMakesFiftyNumberedEntitiesAtItsPlace) {
  GameObject& tpl = engine.createObject("EntityTemplate");
  tpl.addComponent<Entity>();
  // Hidden so that the template does not swim as an extra entity; the copies have to be switched
  // on, which the loop below checks.
  tpl.setActive(false);
  GameObject& appObject = engine.createObject("App");
  appObject.transform().setPosition({3, 1, -2});
  App& app = appObject.addComponent<App>();
  // Has to be set before the first frame, as the flock is already expected to be complete after
  // it.
  app.entityTemplate = tpl;
  frames(1);
  // An ASSERT, because the loop below indexes the list up to this count.
  ASSERT_EQ(app.theFlock().size(), static_cast<size_t>(App::mNumberOfEntities));
  for (int n = 0; n < App::mNumberOfEntities; ++n) {
    const Entity* e = app.theFlock()[static_cast<size_t>(n)].get();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ID(), n);
    EXPECT_TRUE(e->gameObject().activeInHierarchy());
  }
  frames(1);
  // The small allowance covers rounding when a velocity is cut to the maximum length.
  for (const auto& e : app.theFlock()) EXPECT_LE(glm::length(e->mVelocity), Entity::mMaxVelocity + 1e-5f);
}

TEST_F(SelfContainedFlocks, AnEntityAloneKeepsItsVelocityAndBouncesOffTheWalls) {
  App& app = engine.createObject("App").addComponent<App>();
  // Set by hand before any entity exists. This App gets no template, so the only flock is the one
  // each case puts in.
  App::instance = app;
  struct Case {
    const char* name;
    Vec3 start, velocity;
    int axis;  // the axis whose wall it reaches
  };
  // Each start is so close to its wall that a single frame is enough to meet it.
  const Case cases[] = {{"x wall", {19.99f, 0, 0}, {1, 0, 0}, 0},
                        {"y floor", {0, -9.99f, 0}, {0, -1, 0}, 1},
                        {"z wall", {0, 0, 9.99f}, {0, 0, 1}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = engine.createObject("Entity");
    g.transform().setPosition(c.start);
    // It starts swimming the way it faces, straight at the wall.
    g.transform().setRotation(math::lookRotation(c.velocity, c.axis == 1 ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
    // Added after position and rotation are set, because the entity takes its first velocity from
    // the way it faces.
    Entity& e = g.addComponent<Entity>();
    // The list is replaced for each case, so the entity has no neighbour and the one destroyed in
    // the case before is no longer in it.
    app.mTheFlock = {Handle<Entity>(e)};
    frames(1);
    EXPECT_NEAR(e.mVelocity[c.axis], -c.velocity[c.axis], 1e-5f) << "reversed at the wall";
    // The x walls have an extent of their own; y and z share the other. The absolute value below
    // lets the floor, on the negative side, use the same check: the entity ends 0.2 inside the
    // wall.
    const float limit = c.axis == 0 ? Entity::mMaxCubeExtentX : Entity::mMaxCubeExtent;
    EXPECT_NEAR(std::abs(g.transform().position()[c.axis]), limit - 0.2f, 1e-4f) << "put back inside";
    const Vec3 v = e.mVelocity;
    frames(5);
    EXPECT_NEAR(glm::distance(e.mVelocity, v), 0.0f, 1e-5f) << "no neighbour, no steer";
    engine.destroy(g);
    frames(1);
  }
}

TEST_F(SelfContainedFlocks, BoidsSpawnInTheirCubeAndTurnOnlyWithTheirKindInRange) {
  GameObject& tpl = engine.createObject("BoidTemplate");
  Boid& proto = tpl.addComponent<Boid>();
  proto.boidType = Boid::BoidType::Autonomous;
  proto.moveSpeed = 1;
  proto.rotationPercentage = 1;
  proto.separationProximity = 1.5f;
  proto.neighbourDetectRadius = 3;
  tpl.addComponent<BoxCollider>().setSize(Vec3(0.2f));
  tpl.setActive(false);
  GameObject& ctrl = engine.createObject("Controller");
  // Kept inactive while its fields are filled in, because the controller spawns as soon as it is
  // switched on: the count is checked straight after setActive(true), with no frame between.
  ctrl.setActive(false);
  ctrl.transform().setPosition({10, 0, 0});
  BoidsController& c = ctrl.addComponent<BoidsController>();
  c.boidTemplate = tpl;
  c.numBoids = 12;
  c.spawnRadius = 2;
  ctrl.setActive(true);
  ASSERT_EQ(c.allBoidObjects.size(), 12u);
  for (const auto& b : c.allBoidObjects) {
    // With a spawn radius of 2 the offset on each axis can only be -2, -1, 0 or 1: whole steps,
    // with the upper end left out. The controller stands at whole coordinates, so the subtraction
    // is exact and floor can be compared directly.
    const Vec3 d = b->transform().position() - ctrl.transform().position();
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(d[a], -2.0f);
      EXPECT_LT(d[a], 2.0f);
      EXPECT_EQ(d[a], std::floor(d[a])) << "whole steps from the controller";
    }
    EXPECT_EQ(b->parent(), &ctrl);
    EXPECT_EQ(b->getComponent<Boid>()->parentBoidsController.get(), &c);
  }

  // A lone boid next to a rock (not a boid) keeps its heading; next to one of its kind it turns.
  for (bool company : {false, true}) {
    SCOPED_TRACE(company);
    // At z 100 the boid is far beyond the detection radius of 3 from the twelve spawned around the
    // controller, so only the rock and the mate can matter.
    GameObject& lone = engine.instantiate(tpl, Vec3(0, 0, 100), math::identity());
    lone.setActive(true);
    GameObject& rock = engine.createObject("Rock");
    // Half a unit away, well within the separation distance of 1.5, so a boid here would count as
    // too close.
    rock.transform().setPosition({0.5f, 0, 100});
    rock.addComponent<BoxCollider>().setSize(Vec3(0.5f));
    GameObject* mate = nullptr;
    if (company) {
      // Two units away is outside the separation distance of 1.5 but inside the detection radius
      // of 3, so the mate draws the boid instead of pushing it off.
      mate = &engine.instantiate(tpl, Vec3(0, 2, 100), math::identity());
      mate->setActive(true);
    }
    frames(3);
    // It starts facing +z with z equal to 1. A value below 0.999 means a turn of more than about
    // 2.5 degrees.
    const Vec3 forward = lone.transform().forward();
    if (company)
      EXPECT_LT(forward.z, 0.999f) << "it turned towards its mate";
    else
      EXPECT_NEAR(forward.z, 1.0f, 1e-5f) << "a rock nearer than the separation distance does not turn it";
    engine.destroy(lone);
    engine.destroy(rock);
    if (mate) engine.destroy(*mate);
    // Lets the destruction finish, so the second pass does not meet objects of the first.
    frames(1);
  }
}

}  // namespace
}  // namespace marevo
