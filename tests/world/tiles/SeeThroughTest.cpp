// What stands between the camera and the fish goes see-through, and comes back a second later.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "support/EngineFixture.h"
#include "world/tiles/RandomRotateMap.h"
#include "world/tiles/SplashPooling.h"
#include "world/tiles/TransparentCloseObstacles.h"
#include "world/tiles/TubeCheck.h"

namespace marevo {
namespace {

class SeeThrough : public test::EngineFixture {
 protected:
  GameObject* fish = nullptr;
  TransparentCloseObstacles* see = nullptr;
  std::shared_ptr<Material> rockLook = Material::create("World", "Rock");

  void SetUp() override {
    rockLook->setFloat("_EmissionMultiplayer", 0.3f);
    fish = &engine.createObject("Fish");
    fish->transform().setPosition({0, 0, 10});
    GameObject& cam = engine.createObject("Camera");
    see = &cam.addComponent<TransparentCloseObstacles>();
    see->target = *fish;
  }
  void TearDown() override { TransparentCloseObstacles::transparent = {}; }

  // A slab across the line from the camera (at the origin) to the fish.
  MeshRenderer& wall(const std::string& name, float z, int layer = 0) {
    GameObject& w = engine.createObject(name);
    w.setLayer(layer);
    w.transform().setPosition({0, 0, z});
    w.addComponent<BoxCollider>().setSize({4, 4, 0.5f});
    MeshRenderer& r = w.addComponent<MeshRenderer>();
    r.setSharedMaterial(rockLook);
    return r;
  }
  static bool seeThrough(const Renderer& r) { return r.sharedMaterial()->shader() == "Transparent"; }
};

TEST_F(SeeThrough, TheWallInTheWayFadesAndComesBackASecondLater) {
  struct Case {
    const char* name;
    int layer;
    bool fades;
  };
  const Case cases[] = {{"Wall", 0, true}, {"ShipWreck", 0, false}, {"Wall", 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on layer " + std::to_string(c.layer));
    MeshRenderer& r = wall(c.name, 5, c.layer);
    frames(2);
    EXPECT_EQ(seeThrough(r), c.fades);
    if (c.fades) {
      EXPECT_NEAR(r.sharedMaterial()->color().a, 40 / 255.0f, 1e-4f);
      EXPECT_EQ(r.sharedMaterial()->getFloat("_EmissionMultiplayer"), 0.0f);
      EXPECT_EQ(rockLook->shader(), "World") << "the shared look of other rocks stays";
      fish->transform().setPosition({10, 0, 10});  // the line leaves the wall
      seconds(1.1);
      EXPECT_EQ(r.sharedMaterial()->shader(), "World");
      EXPECT_EQ(r.sharedMaterial()->color().a, 1.0f);
      EXPECT_FLOAT_EQ(r.sharedMaterial()->getFloat("_EmissionMultiplayer"), 0.3f);
    }
    engine.destroy(r.gameObject());
    frames(1);
    see->ResetShaderInternal();
    fish->transform().setPosition({0, 0, 10});
  }
}

// A fish swimming along a wall for seconds keeps seeing through it: the restore waits until the
// line has left the wall for a second, and a wall restored is no longer skipped as the last one hit.
TEST_F(SeeThrough, AWallStaysSeeThroughWhileItHidesTheFishAndFadesAgainWhenItReturns) {
  MeshRenderer& r = wall("Wall", 5);
  frames(2);
  ASSERT_TRUE(seeThrough(r));
  seconds(3);
  EXPECT_TRUE(seeThrough(r)) << "still between camera and fish";
  fish->transform().setPosition({10, 0, 10});  // steered clear: the line misses the wall
  seconds(0.5);
  EXPECT_TRUE(seeThrough(r)) << "a second after the line last met it, not before";
  seconds(0.6);
  EXPECT_FALSE(seeThrough(r));
  EXPECT_EQ(r.sharedMaterial()->color().a, 1.0f);
  EXPECT_EQ(see->lastTransformHit.get(), nullptr) << "solid again, no longer the current one";
  fish->transform().setPosition({0, 0, 10});  // back behind it
  frames(1);
  EXPECT_TRUE(seeThrough(r));
}

TEST_F(SeeThrough, TheResetForgetsTheObjectHitLastASecondLater) {
  MeshRenderer& r = wall("Wall", 5);
  frames(2);
  ASSERT_EQ(see->lastTransformHit.get(), &r.gameObject());
  fish->transform().setPosition({10, 0, 10});  // the line no longer meets it
  see->ResetShader();
  seconds(0.5);
  EXPECT_EQ(see->lastTransformHit.get(), &r.gameObject()) << "the reset takes a second";
  seconds(0.6);
  EXPECT_EQ(see->lastTransformHit.get(), nullptr);
}

// A plant drawn with another look than the rock's: faint too, and back to its own alpha.
TEST_F(SeeThrough, APlantInTheWayIsDrawnFaintAndGetsItsOwnLookBack) {
  MeshRenderer& r = wall("Seaweed", 5, 10);
  auto plant = Material::create("Fish", "Seaweed");
  plant->setColor(Color(0.2f, 0.8f, 0.3f, 0.9f));
  r.setSharedMaterial(plant);
  frames(2);
  ASSERT_TRUE(seeThrough(r));
  EXPECT_NEAR(r.sharedMaterial()->color().a, 40 / 255.0f, 1e-4f);
  fish->transform().setPosition({10, 0, 10});
  seconds(1.1);
  EXPECT_EQ(r.sharedMaterial()->shader(), "Fish");
  EXPECT_FLOAT_EQ(r.sharedMaterial()->color().a, 0.9f);
}

// Two bars of a cross, one behind the other: both hide the fish, both fade; the nearer one is
// remembered as hit last. What stands beyond the fish stays.
TEST_F(SeeThrough, EverySolidOnTheLineFadesButNothingBeyondTheFish) {
  MeshRenderer& nearWall = wall("Near", 3);
  MeshRenderer& farWall = wall("Far", 7);
  MeshRenderer& beyond = wall("Beyond", 12);
  frames(2);
  EXPECT_TRUE(seeThrough(nearWall));
  EXPECT_TRUE(seeThrough(farWall));
  EXPECT_FALSE(seeThrough(beyond));
  EXPECT_EQ(see->lastTransformHit.get(), &nearWall.gameObject());
}

TEST(RandomRotateMap, QuarterTurnsAboutTheRunAxisKeepTheOtherAngles) {
  Engine engine;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("k = " + std::to_string(k));
    GameObject& section = engine.createObject("Section");
    const Vec3 start{20, 30, 10};
    section.transform().setEulerAngles(start);
    section.addComponent<RandomRotateMap>().turn(k);
    const Quat expected = math::euler({start.x, start.y, start.z + 90.0f * k});
    EXPECT_GT(std::abs(glm::dot(section.transform().rotation(), expected)), 0.99999f);
  }
  GameObject& upright = engine.createObject("Upright");
  upright.addComponent<RandomRotateMap>().turn(2);
  EXPECT_NEAR(upright.transform().up().y, -1, 1e-5f) << "k = 2 is upside down";
  EXPECT_NEAR(upright.transform().forward().z, 1, 1e-5f) << "still along the run";
}

TEST(SplashPooling, HandsOutRoundRobinStartingAtTheSecond) {
  Engine engine;
  GameObject& holder = engine.createObject("Pool");
  SplashPooling& pool = holder.addComponent<SplashPooling>();
  std::vector<ParticleEffect*> fx;
  for (int i = 0; i < 3; ++i) {
    fx.push_back(&holder.createChild("S" + std::to_string(i)).addComponent<ParticleEffect>());
    pool.splash.emplace_back(*fx.back());
  }
  for (int want : {1, 2, 0, 1, 2}) EXPECT_EQ(pool.GetSplash(), fx[static_cast<size_t>(want)]);
  SplashPooling::splashPooling = {};
}

TEST(TubeCheck, AFishHeadingIntoTheWallSplashesFacingTheTunnel) {
  Engine engine;
  GameObject& holder = engine.createObject("Pool");
  SplashPooling& pool = holder.addComponent<SplashPooling>();
  ParticleSettings quiet;
  quiet.playOnAwake = false;
  for (int i = 0; i < 2; ++i) {
    auto& p = holder.createChild("S").addComponent<ParticleEffect>();
    p.setSettings(quiet);
    pool.splash.emplace_back(p);
  }
  GameObject& wall = engine.createObject("splashTube");
  wall.transform().setPosition({3.6f, 0, 0});
  wall.addComponent<BoxCollider>().setSize({0.3f, 2, 12});
  GameObject& fish = engine.createObject("Fish");
  fish.transform().setPosition({3.38f, 0, 0});
  fish.transform().setEulerAngles({0, 90, 0});  // facing +x, the wall
  TubeCheck& check = fish.addComponent<TubeCheck>();
  engine.frame(1.0 / 60);
  engine.frame(1.0 / 60);
  ASSERT_GE(check.splashes, 1);
  ParticleEffect* played = pool.splash[1].get();
  EXPECT_TRUE(played->isPlaying());
  EXPECT_NEAR(played->transform().forward().x, -1, 1e-4f) << "into the tunnel";
  EXPECT_NEAR(played->transform().position().x, 3.45f - 0.1f, 1e-3f) << "a little off the wall";

  fish.transform().setEulerAngles({0, 0, 0});  // along the run: the short ray misses the wall
  const int before = check.splashes;
  engine.frame(1.0 / 60);
  EXPECT_EQ(check.splashes, before);
  SplashPooling::splashPooling = {};
}

}  // namespace
}  // namespace marevo
