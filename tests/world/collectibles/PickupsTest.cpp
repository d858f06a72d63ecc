// The magnet's pull, the gem's bob, the chest lid and the random map's gem thinning.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Random.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "world/collectibles/ActivateChest.h"
#include "world/collectibles/CoinMagnet.h"
#include "world/collectibles/Gems.h"
#include "world/collectibles/MainCamera.h"
#include "world/collectibles/MoveToPlayer.h"
#include "world/collectibles/RandomMapGenerator.h"

namespace marevo::test {
namespace {

// Runs the magnet, the gem, the chest lid and the map generator in a live engine and measures
// where things end up after a given time. Each test adds its components and fills their fields
// before it advances the fixture's clock, so they start fully wired. This small behaviour gives
// the fish a steady forward speed in the fixed step, which lets the magnet test chase a moving
// target. The tap test adds a main camera, since a screen position needs one to become a ray.
class Swim : public Behaviour<Swim> {
 public:
  float speed = 0;
  void fixedUpdate() override {
    transform().setPosition(transform().position() + Vec3(0, 0, speed * Time::deltaTime()));
  }
};

class Pickups : public EngineFixture {};

// Combines the engine fixture's helpers with a fish speed supplied per run.
class MagnetPull : public Pickups, public ::testing::WithParamInterface<float> {};

TEST_P(MagnetPull, CoinReachesTheFishInAboutASecondWhateverItsSpeed) {
  const float fishSpeed = GetParam();
  GameObject& fish = engine.createObject("Fish");
  fish.setTag("Player");
  // Kinematic, so that Swim alone decides where the fish goes.
  fish.addComponent<Body>().setKinematic(true);
  fish.addComponent<Swim>().speed = fishSpeed;
  GameObject& magnet = fish.createChild("Magnet");
  // The coin at (2, 1, 3) starts about 3.7 units away and the rock about 2.8, so both are inside
  // this radius and only the tag tells them apart.
  magnet.addComponent<SphereCollider>().setRadius(4);
  magnet.getComponent<SphereCollider>()->setIsTrigger(true);
  magnet.addComponent<CoinMagnet>();

  GameObject& coin = engine.createObject("Coin");
  coin.setTag("coin");
  coin.transform().setPosition({2, 1, 3});
  coin.addComponent<SphereCollider>().setIsTrigger(true);
  GameObject& rock = engine.createObject("Rock");  // not a coin: stays put
  rock.transform().setPosition({-2, 0, 2});
  rock.addComponent<SphereCollider>().setIsTrigger(true);

  frames(2);
  ASSERT_NE(coin.getComponent<MoveToPlayer>(), nullptr) << "the coin entered the magnet";
  EXPECT_EQ(rock.getComponent<MoveToPlayer>(), nullptr);
  seconds(0.3);
  const Vec3 ahead = fish.transform().position() + Vec3(0, 0, 0.6f);
  // The resting point is 0.6 ahead of the fish. After 0.3 seconds the coin must still be on its
  // way, which rules out a simple teleport.
  EXPECT_GT(glm::distance(coin.transform().position(), ahead), 0.2f) << "it homes in, it does not jump";
  seconds(0.8);
  EXPECT_NEAR(glm::distance(coin.transform().position(), fish.transform().position() + Vec3(0, 0, 0.6f)), 0.0f, 0.05f);
  // At speed 30 the fish covers another 15 units in this time, so the coin has to keep following
  // rather than stop where it arrived.
  seconds(0.5);
  EXPECT_NEAR(glm::distance(coin.transform().position(), fish.transform().position() + Vec3(0, 0, 0.6f)), 0.0f, 0.05f)
      << "and stays just ahead of the fish";
  EXPECT_EQ(rock.transform().position(), Vec3(-2, 0, 2));
}

INSTANTIATE_TEST_SUITE_P(FishSpeeds, MagnetPull, ::testing::Values(0.0f, 8.0f, 30.0f));

TEST_F(Pickups, GemBobsAboutItsRestingPlace) {
  GameObject& g = engine.createObject("Gem");
  g.transform().setPosition({1, 2, 3});
  auto& gem = g.addComponent<Gems>();
  gem.amplitude = 0.25f;
  gem.frequency = 2;
  float lowest = 10, highest = -10;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // The height follows sin(time * pi * frequency). With frequency 2 a full swing takes one
    // second, and at 0.25 seconds the gem is at its top, 2 + 0.25. It uses the engine's absolute
    // time, not the time since the gem appeared.
    const float expected = 2 + std::sin(engine.time() * glm::pi<float>() * 2) * 0.25f;
    ASSERT_NEAR(g.transform().position().y, expected, 1e-4f);
    lowest = std::min(lowest, g.transform().position().y);
    highest = std::max(highest, g.transform().position().y);
  }
  // The resting place stays as first recorded and each height is worked out from it, so the
  // bobbing does not drift.
  EXPECT_EQ(gem.posOffset, Vec3(1, 2, 3));
  EXPECT_NEAR(highest, 2.25f, 0.01f);
  EXPECT_NEAR(lowest, 1.75f, 0.01f);
  EXPECT_EQ(g.transform().position().x, 1.0f);
}

TEST_F(Pickups, ChestLidOpensAndClosesOnlyWhenAllowed) {
  GameObject& c = engine.createObject("chestOfGems");
  GameObject& lid = c.createChild("Lid");
  GameObject& open = c.createChild("Open");
  open.transform().setEulerAngles({-100, 0, 0});
  GameObject& closed = c.createChild("Closed");
  auto& chest = c.addComponent<ActivateChest>();
  chest.lid = lid;
  chest.lidOpen = open;
  chest.lidClose = closed;
  // The angle in degrees of the rotation that separates the lid from a reference object, whatever
  // the axis.
  auto angleTo = [&](GameObject& ref) {
    return glm::degrees(glm::angle(glm::inverse(ref.transform().rotation()) * lid.transform().rotation()));
  };

  chest.Tapped();
  // The second tap would close a lid that simply toggled.
  chest.Tapped();
  EXPECT_TRUE(chest.open_) << "without canClose a tap only opens";
  seconds(2.0);
  EXPECT_LT(angleTo(open), 0.5f);
  chest.canClose = true;
  chest.Tapped();
  EXPECT_FALSE(chest.open_);
  frames(1);
  // One frame after the closing tap the lid must be away from both ends: it has left the open pose
  // without reaching the closed one.
  EXPECT_GT(angleTo(open), 1.0f) << "swings, not snaps";
  EXPECT_GT(angleTo(closed), 1.0f);
  seconds(2.0);
  EXPECT_LT(angleTo(closed), 0.5f);
}

TEST_F(Pickups, RandomMapPlacesOneMapAndThinsTheGems) {
  // A fixed seed makes the choice of map and the gem draws repeat from run to run.
  Random::initState(3);
  GameObject mapA("MapA");
  GameObject mapB("MapB");
  const int gems = 6;
  for (int i = 0; i < gems; ++i) engine.createObject("Gem").setTag("Gem");
  GameObject& where = engine.createObject("Start");
  where.transform().setPosition({0, 0, 50});
  GameObject& gen = engine.createObject("Generator");
  auto& g = gen.addComponent<RandomMapGenerator>();
  // The two maps are local objects outside the engine, so a find there can only return the placed
  // copy.
  g.level1 = {mapA, mapB};
  g.positions = {where};
  frames(1);
  const std::string placed = g.index_ == 0 ? "MapA(Clone)" : "MapB(Clone)";
  GameObject* copy = engine.find(placed);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), Vec3(0, 0, 50));
  // For six gems the counter ends at 14. Removed gems are still found by tag during this frame, so
  // the count of six does not shrink while drawing.
  EXPECT_EQ(g.i, 2 * gems + 2) << "removals land at the end of the frame, so the draws keep going";
  frames(1);
  const auto left = engine.findGameObjectsWithTag("Gem").size();
  // After a further frame the removals have taken effect and at least one gem must be gone.
  EXPECT_LT(left, static_cast<size_t>(gems));
}

TEST_F(Pickups, RandomMapWithoutGemsStopsThinning) {
  GameObject map("Map");
  GameObject& gen = engine.createObject("Generator");
  auto& g = gen.addComponent<RandomMapGenerator>();
  g.level1 = {map};
  g.positions = {engine.createObject("Start")};
  frames(2);
  EXPECT_NE(engine.find("Map(Clone)"), nullptr);
  // With no tagged gems the counter must stay at zero, while the map is still placed.
  EXPECT_EQ(g.i, 0);
}

}  // namespace
}  // namespace marevo::test

namespace marevo::test {
namespace {

TEST_F(Pickups, TapOnTheChestOpensIt) {
  // The camera is at the origin looking along +z, so a chest at z = 6 is straight ahead and only a
  // tap through the middle of the view meets its collider.
  makeMainCamera(engine);
  GameObject& c = engine.createObject("chestOfCoins");
  c.transform().setPosition({0, 0, 6});
  c.addComponent<BoxCollider>();
  c.createChild("Lid");
  c.createChild("Open").transform().setEulerAngles({-90, 0, 0});
  c.createChild("Closed");
  auto& chest = c.addComponent<ActivateChest>();
  chest.lid = *c.find("Lid");
  chest.lidOpen = *c.find("Open");
  chest.lidClose = *c.find("Closed");
  frames(1);
  // The miss is tried first: this chest cannot be closed by tapping, so once it was open a wrong
  // hit would no longer show.
  backend.tap({100, 1800});  // beside it
  frames(2);
  EXPECT_FALSE(chest.open_);
  backend.tap({540, 960});  // on it
  frames(2);
  EXPECT_TRUE(chest.open_);
}

}  // namespace
}  // namespace marevo::test
