// Ray, line and sphere queries: layer masks, layer 2, triggers, nearest-first order, hit values,
// current positions and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace marevo {
namespace {

// Adds a sphere collider to a new object in the given engine. The Physics calls take no engine and
// read the running one, so the engine passed here must be the running one if a query is to find
// the ball.
GameObject& ball(Engine& engine, const char* name, Vec3 at, float radius = 0.5f, int layer = 0, bool trigger = false) {
  GameObject& g = engine.createObject(name);
  g.setLayer(layer);
  g.transform().setPosition(at);
  auto& c = g.addComponent<SphereCollider>();
  c.setRadius(radius);
  c.setIsTrigger(trigger);
  return g;
}

TEST(Query, RaysFollowTheLayerMaskAndNeverSeeLayerTwo) {
  struct Case {
    int layer;
    LayerMask mask;
    bool hit;
  };
  // The first four rows set layer against mask, and the mask 0 row shows that an empty mask
  // selects nothing. The last two rows show that naming layer 2 in the mask does not bring it back
  // for rays.
  const Case cases[] = {
      {0, layers::all, true},
      {5, layers::bit(5), true},
      {5, layers::bit(6), false},
      {5, layers::bit(5) | layers::bit(9), true},
      {0, 0, false},
      {31, layers::bit(31), true},
      {2, layers::all, false},
      {2, layers::bit(2), false},
  };
  for (const Case& c : cases) {
    // A new engine for each row leaves one target in the scene, so a hit or a miss can come from
    // that row's layer and mask alone.
    Engine engine;
    ball(engine, "Target", {0, 0, 5}, 0.5f, c.layer);
    RaycastHit hit;
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask), c.hit) << "layer " << c.layer;
    EXPECT_EQ(Physics::linecast({0, 0, 0}, {0, 0, 10}, c.mask), c.hit) << "layer " << c.layer;
    // The three ray queries share the hit column, while the sphere check below works out its
    // answer from the mask. For {2, layers::bit(2)} the column says false, yet layer 2 is in the
    // mask, so the sphere is expected to find the target.
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask).size(), c.hit ? 1u : 0u);
    // Sphere overlaps are not rays: layer 2 is found like any other.
    EXPECT_EQ(Physics::checkSphere({0, 0, 5}, 0.1f, c.mask), (c.mask & layers::bit(c.layer)) != 0);
  }
}

TEST(Query, DefaultMaskSeesEveryLayerButTwo) {
  Engine engine;
  // Placed nearer than Seen on the same line, so a ray that stopped at layer 2 would report this
  // one and fail the address checks.
  ball(engine, "Hidden", {0, 0, 3}, 0.5f, layers::ignoreRaycast);
  GameObject& seen = ball(engine, "Seen", {0, 0, 6}, 0.5f, 17);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &seen) << "rays pass through layer 2";
  ASSERT_TRUE(Physics::linecast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &seen);
  // The default mask of the sphere query does include layer 2: the small sphere at Hidden's centre
  // finds it, though the rays above went through.
  EXPECT_EQ(Physics::overlapSphere({0, 0, 3}, 0.1f).size(), 1u);
}

TEST(Query, NearestHitFirstWithPointNormalAndDistance) {
  Engine engine;
  // Made out of order along the ray, one of each shape.
  GameObject& far = ball(engine, "Far", {0, 0, 20}, 1.0f);
  // Half the depth of 1 puts the box faces at z = 9.5 and z = 10.5, which the distances below rely
  // on.
  GameObject& mid = engine.createObject("Mid");
  mid.transform().setPosition({0, 0, 10});
  mid.addComponent<BoxCollider>().setSize({2, 2, 1});
  GameObject& near = engine.createObject("Near");
  near.transform().setPosition({0, 0, 5});
  auto& cap = near.addComponent<CapsuleCollider>();
  // Lying along X, the capsule turns its side to the ray. With the default radius of 0.5 its
  // surface starts at z = 5 - 0.5 = 4.5.
  cap.setAxis(CapsuleCollider::Axis::X);
  cap.setHeight(3);

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 7}, hit)) << "direction need not be unit length";
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  // The distance is in world units, not in multiples of the direction passed in: with a direction
  // of length 7, an unscaled result would be about 0.64.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  const auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  // Creation order was far, mid, near, so this sequence can come only from sorting by distance.
  // The far ball has radius 1 and is met at 20 - 1 = 19.
  const GameObject* order[] = {&near, &mid, &far};
  const float distances[] = {4.5f, 9.5f, 19.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(&all[i].collider->gameObject(), order[i]) << i;
    EXPECT_NEAR(all[i].distance, distances[i], 1e-4f) << i;
  }
  // A length of 15 keeps the hits at 4.5 and 9.5 and drops the one at 19. The next check stops 0.1
  // short of the capsule.
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 15).size(), 2u) << "the length cuts the ray";
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4.4f));

  // From the far end, facing back.
  ASSERT_TRUE(Physics::raycast({0, 0, 30}, {0, 0, -1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &far);
  // The far ball's back surface is at z = 21, so the ray from 30 travels 9. The normal points to
  // +z, against the ray.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);

  // Starting inside the box: the box is not hit, what lies beyond is.
  ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, 1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &far);
  // Runs backwards from z = 12, between the far ball and the box. Both the box and the capsule lie
  // on the line, and the box's back face at 10.5 comes first.
  ASSERT_TRUE(Physics::linecast({0, 0, 12}, {0, 0, 0}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &mid) << "a line reports the hit nearest its start";
  EXPECT_NEAR(hit.point.z, 10.5f, 1e-4f);
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 4.4f}));
}

TEST(Query, RaysHitTurnedBoxesOnTheirFaces) {
  Engine engine;
  GameObject& g = engine.createObject("Wall");
  g.transform().setPosition({0, 0, 5});
  // Turned 45 degrees about Y, the unit box has a vertical edge at half its diagonal, sqrt(0.5) or
  // about 0.707, in front of its centre. The ray at x = 0 therefore travels about 4.293.
  g.transform().setEulerAngles({0, 45, 0});
  g.addComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f) << "an edge of the turned box points at the ray";
  // On the edge itself two faces meet and the normal could be either one's, so the ray moves 0.2
  // to the side to land clearly on one face.
  ASSERT_TRUE(Physics::raycast({0.2f, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-4f) << "the face turned towards -z and +x";
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST(Query, TriggersAreSeenUnlessTheQueryIgnoresThem) {
  Engine engine;
  GameObject& zone = ball(engine, "Zone", {0, 0, 3}, 0.5f, 0, true);
  GameObject& rock = ball(engine, "Rock", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &zone);
  // The trigger option comes after length and mask, so both have to be spelled out to reach it.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, layers::all, QueryTriggers::Ignore));
  EXPECT_EQ(&hit.collider->gameObject(), &rock);
  EXPECT_TRUE(Physics::checkSphere({0, 0, 3}, 0.1f));
  EXPECT_FALSE(Physics::checkSphere({0, 0, 3}, 0.1f, layers::all, QueryTriggers::Ignore));
  // Zone ends at z = 3.5 and Rock starts at z = 5.5, each 1.0 from the centre at 4.5. The radius
  // of 1.05 reaches both, so the counts 1 and 2 differ by the trigger alone.
  EXPECT_EQ(Physics::overlapSphere({0, 0, 4.5f}, 1.05f, layers::all, QueryTriggers::Ignore).size(), 1u);
  EXPECT_EQ(Physics::overlapSphere({0, 0, 4.5f}, 1.05f).size(), 2u);
}

TEST(Query, OverlapSphereFindsWhatTouchesInCreationOrder) {
  Engine engine;
  GameObject& b = engine.createObject("Box");
  b.transform().setPosition({1.4f, 0, 0});
  b.addComponent<BoxCollider>();  // near face at 0.9
  GameObject& far = engine.createObject("FarCapsule");
  far.transform().setPosition({0, 0, 2.6f});
  far.addComponent<CapsuleCollider>().setAxis(CapsuleCollider::Axis::Z);  // starts at 1.6
  GameObject& a = ball(engine, "Ball", {0, -1.3f, 0});                    // top at -0.8
  const auto found = Physics::overlapSphere({0, 0, 0}, 1.0f);
  // The ball is nearer (0.8) than the box (0.9) but is listed second, so the order is that of
  // creation and not of distance. The capsule, 1.6 away, is out of reach.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(&found[0]->gameObject(), &b);
  EXPECT_EQ(&found[1]->gameObject(), &a);
  EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 0.7f));
  // A radius of 0.85 reaches the ball at 0.8 but not the box at 0.9, and 0.7 above reaches
  // neither.
  EXPECT_TRUE(Physics::checkSphere({0, 0, 0}, 0.85f));
}

TEST(Query, QueriesSeeWhereObjectsAreNowWithoutAStep) {
  Engine engine;
  GameObject& g = ball(engine, "Rock", {0, 0, 5});
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  // No frame runs between the move and the next query, so a result taken from positions stored at
  // the last step would still find the ball on the ray.
  g.transform().setPosition({3, 0, 5});
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::checkSphere({3, 0, 5}, 0.1f));
  g.setActive(false);
  EXPECT_FALSE(Physics::checkSphere({3, 0, 5}, 0.1f)) << "inactive objects are not seen";
}

TEST(Query, FacadeReadsTheRunningEngine) {
  Engine outer;
  ball(outer, "Outer", {0, 0, 5});
  {
    Engine inner;
    // The outer ball lies on this ray, so a miss proves that the newest engine answers and the
    // outer one is not consulted.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    ball(inner, "Inner", {0, 0, 5});
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    // The outer engine keeps its own collider and has not taken in the inner ball.
    EXPECT_EQ(outer.physics().colliderCount(), 1);
  }
  RaycastHit hit;
  // The inner engine was destroyed at the end of its scope, and queries go back to the outer one.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Outer");
}

TEST(Query, BadInputFindsNothingAndChangesNothing) {
  Engine engine;
  // A radius of 10 puts the ball squarely on the line from z = -20, so each refusal below is due
  // to the bad argument and not to a miss.
  ball(engine, "Rock", {0, 0, 0}, 10.0f);
  RaycastHit hit;
  // A marker that no query here would produce: if a failed call wrote to the hit, 42 would be
  // gone.
  hit.distance = 42;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics::raycast({0, 0, -20}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::raycast({0, 0, -20}, {0, 0, 1}, hit, -1));
  EXPECT_FALSE(Physics::raycast({0, 0, -20}, {0, nan, 1}, hit));
  EXPECT_FALSE(Physics::raycast({nan, 0, -20}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.distance, 42) << "a failed query leaves the hit alone";
  EXPECT_TRUE(Physics::raycastAll({0, 0, -20}, {0, 0, 0}).empty());
  EXPECT_FALSE(Physics::linecast({0, 0, -20}, {0, 0, -20}));
  // The centre lies inside the ball, so a negative radius treated as zero or as its absolute value
  // would find it.
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, -1).empty());
  EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, nan));
  auto& rock = *engine.find("Rock")->getComponent<SphereCollider>();
  // Both bad sizes have to leave the radius of 10 as it was. The last ray confirms that the shape
  // used by queries is unchanged too, with a hit at 20 - 10 = 10.
  rock.setRadius(-1);
  rock.setRadius(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(rock.radius(), 10.0f) << "a bad size is refused";
  ASSERT_TRUE(Physics::raycast({0, 0, -20}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace marevo
