// The clean-up helpers: what each removes on contact and what it spares.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "world/spawner/DestroyBehind.h"
#include "world/spawner/DestroyContacted.h"
#include "world/spawner/ObjectsToDestroy.h"

namespace marevo {
namespace {

// Gives each test its own engine, a way to make small trigger spheres as targets, and a
// moving-body trigger box to carry the helper under test. Tests keep targets as handles, because a
// handle turns false once its object is destroyed and so shows what was removed.
class CleanUp : public ::testing::Test {
 protected:
  GameObject& thing(const std::string& name, const Vec3& at, const std::string& tag = "Untagged", int layer = 0) {
    GameObject& g = engine.createObject(name);
    g.setTag(tag);
    g.setLayer(layer);
    g.transform().setPosition(at);
    auto& c = g.addComponent<SphereCollider>();
    c.setRadius(0.5f);
    c.setIsTrigger(true);
    return g;
  }
  // The box reaches 2 units from its centre on each axis. Being kinematic and free of gravity, it
  // stays where it is put unless the helper moves it.
  GameObject& volume(const Vec3& at) {
    GameObject& g = engine.createObject("Volume");
    g.transform().setPosition(at);
    auto& body = g.addComponent<Body>();
    body.setKinematic(true);
    body.setUseGravity(false);
    auto& box = g.addComponent<BoxCollider>();
    box.setSize({4, 4, 4});
    box.setIsTrigger(true);
    return g;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  Engine engine;
};

TEST_F(CleanUp, DestroyContactedRemovesOnlyObstaclesToDestroy) {
  GameObject& v = volume({0, 0, 0});
  v.addComponent<DestroyContacted>();
  // Both spheres lie inside the box, at equal distances from its centre, so the tag is the only
  // thing that can decide their fate.
  Handle<GameObject> tagged = thing("Crate", {0, 0, 1}, "obstacleToDestroy");
  Handle<GameObject> other = thing("Rock", {0, 0, -1});
  frames(3);
  EXPECT_FALSE(tagged);
  EXPECT_TRUE(other);
}

TEST_F(CleanUp, DestroyBehindDriftsBackUnturnedAndSparesTrapsAndLayers8And2) {
  GameObject& v = volume({0, 0, 10});
  // The turn is applied before the helper is added, and the helper undoes it at once, with no
  // frame run. Otherwise the drift could follow the turned axis instead of z.
  v.transform().setEulerAngles({0, 40, 0});
  auto& sweeper = v.addComponent<DestroyBehind>();
  EXPECT_EQ(v.transform().rotation(), math::identity());
  const std::pair<const char*, bool> cases[] = {{"plain", true}, {"trap", false}, {"layer8", false}, {"layer2", false}};
  // All four share one spot, so the sweep meets them together. At one unit a frame the box's lower
  // face goes from z = 8 to 5 in three frames, reaching the spheres, which extend to 5.5.
  Handle<GameObject> objects[4] = {thing("plain", {0, 0, 5}), thing("trap", {0, 0, 5}, "SharkTrap"),
                                   thing("layer8", {0, 0, 5}, "Untagged", 8),
                                   thing("layer2", {0, 0, 5}, "Untagged", 2)};
  // The child has no collider of its own; it can only go along with its parent.
  Handle<GameObject> child = objects[0]->createChild("Part");
  frames(1);
  // One unit back per frame (50 physics steps' length).
  EXPECT_NEAR(v.transform().position().z, 9, 1e-4);
  frames(6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(!objects[i], cases[i].second) << cases[i].first;
  EXPECT_FALSE(child);
  sweeper.resetPosition();
  EXPECT_EQ(v.transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(CleanUp, ObjectsToDestroyKeepsWhatIsInsideAndRemovesItOnDemand) {
  GameObject& v = volume({0, 0, 0});
  auto& keeper = v.addComponent<ObjectsToDestroy>();
  Handle<GameObject> a = thing("A", {0, 0, 1});
  Handle<GameObject> skipped = thing("Marker", {0, 0, 1}, "obstacleToDestroy");
  Handle<GameObject> layer8 = thing("Ghost", {0, 0, 1}, "Untagged", 8);
  GameObject& leaving = thing("B", {0, 0, -1});
  frames(2);
  // Four spheres overlap the box but two are kept, A and B: the tagged marker and the object on
  // layer 8 are passed over on entry.
  EXPECT_EQ(keeper.GetColliders().size(), 2u);
  // At z = 20 the sphere is far outside the box, which ends at z = 2, so B must drop off the list
  // without being destroyed.
  leaving.transform().setPosition({0, 0, 20});
  frames(2);
  ASSERT_EQ(keeper.GetColliders().size(), 1u);
  EXPECT_EQ(&keeper.GetColliders()[0]->gameObject(), a.get());
  keeper.DestroyAllObjects();
  // The removal is checked after a frame. The marker and the ghost survive although they are still
  // inside, because they were never on the list.
  frames(1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(skipped);
  EXPECT_TRUE(layer8);
}

}  // namespace
}  // namespace marevo
