// The scenery helpers where the game places them: a starfish from the shipped sections bursts when
// the fish swims into it and the run goes on; the tunnel's mouth moves (the cruiser's curve, the
// kelp's colliders, the rock rescaled under its shells); bubbles rise round the fish as a run starts.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/Autopilot.h"
#include "platform/curves/BezierPath.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"
#include "world/scenery/InfiniteRotation.h"
#include "world/scenery/MeshUpdater.h"

namespace marevo {
namespace {

struct SceneryInTheGame : test::GameSceneFixture {
  // Starts an autopilot run that holds the fish on one lane.
  PlayerController& swimOn(const Vec2& lane, bool developerMode = false) {
    Random::initState(3);
    test::pastTheOnboarding();
    GameObject& bot = engine.createObject("Autopilot");
    Autopilot& pilot = bot.addComponent<Autopilot>();
    pilot.runs = 1;
    pilot.heldLane = lane;
    engine.dontDestroyOnLoad(bot);
    if (developerMode) {
      SceneAssembly::registerScenes(engine, content(), true);
      engine.scenes().loadScene(SceneAssembly::kLoadingScene);
    } else {
      startGame();
    }
    EXPECT_TRUE(waitFor(
        [] {
          const PlayerController* pc = PlayerController::playerController.get();
          return pc && pc->started && !pc->died && pc->transform().position().z > 5;
        },
        60))
        << "the run did not start";
    return *PlayerController::playerController.get();
  }
};

const GameObject* firstSpinnerOfTheSections(const GameContent& content) {
  for (const auto& stage : content.sections.stages)
    for (const auto& section : stage)
      for (InfiniteRotation* r : section->getComponentsInChildren<InfiniteRotation>(true)) return &r->gameObject();
  return nullptr;
}

TEST_F(SceneryInTheGame, AFishSwimmingIntoASpinnerBurstsItAndSwimsOn) {
  const GameObject* tpl = firstSpinnerOfTheSections(content());
  ASSERT_TRUE(tpl) << "no section carries a spinner";
  ASSERT_EQ(tpl->layer(), InfiniteRotation::kSpinnerLayer);
  PlayerController& pc = swimOn({0, -1.5f});
  const Vec3 fish = pc.transform().position();
  Handle<GameObject> hit(engine.instantiate(*tpl, fish + Vec3(0, 0, 4), Quat(1, 0, 0, 0)));
  Handle<GameObject> aside(engine.instantiate(*tpl, fish + Vec3(0, 2.5f, 4), Quat(1, 0, 0, 0)));
  const Quat asideAtFirst = aside->transform().rotation();
  ASSERT_FALSE(engine.find("SpinnerBurst(Clone)"));
  ASSERT_TRUE(waitFor([&] { return !hit; }, 3)) << "the spinner on the fish's lane was not burst";
  EXPECT_TRUE(engine.find("SpinnerBurst(Clone)")) << "no burst left where it was";
  backend.runFor(0.5);
  EXPECT_FALSE(pc.died) << "a spinner ended the run";
  EXPECT_GT(pc.transform().position().z, fish.z + 4) << "the fish swam on through";
  ASSERT_TRUE(aside) << "the one off the lane burst without being touched";
  EXPECT_LT(std::abs(glm::dot(aside->transform().rotation(), asideAtFirst)), 0.999f) << "it does not turn";
}

TEST_F(SceneryInTheGame, TheTunnelMouthMoves) {
  startGame();
  GameObject* cruiser = engine.find("Cruiser");
  GameObject* pathObject = engine.find("CruiserPath");
  ASSERT_TRUE(cruiser && pathObject);
  const BezierPath& path = *pathObject->getComponent<BezierPath>();
  // Its strokes are slowed as the scene starts.
  const AnimationState* swim = cruiser->getComponent<Animation>()->state("swim");
  ASSERT_TRUE(swim);
  EXPECT_LT(swim->speed, 1.0f);
  // Along the curve for five seconds, then at its end.
  backend.runFor(5.5);
  EXPECT_LT(glm::distance(cruiser->transform().position(), path.pointAtDistance(path.length())), 0.05f);

  // The kelp's box follows the blade as it sways.
  GameObject* kelp = engine.find("Kelp1");
  ASSERT_TRUE(kelp);
  const BoxCollider& box = *kelp->getComponent<BoxCollider>();
  const float first = box.center().x;
  bool moved = false;
  for (int i = 0; i < 120 && !moved; ++i) {
    backend.step(1);
    moved = std::abs(box.center().x - first) > 1e-3f;
  }
  EXPECT_TRUE(moved) << "the collider stays where the first pose was";
  EXPECT_TRUE(kelp->getComponent<MeshUpdater>()->baked());

  EXPECT_FALSE(engine.find("ReloadBuoy")) << "the developer's buoy is in the player's game";

  // The rock shows larger; the shells on it keep their own size.
  GameObject* rock = engine.find("ShellRock");
  ASSERT_TRUE(rock);
  EXPECT_NEAR(rock->transform().localScale().x, 1.8f, 1e-4f);
  for (const char* shell : {"ShellRock/TurningShell", "ShellRock/FlippingStar"}) {
    GameObject* g = engine.find(shell);
    ASSERT_TRUE(g) << shell;
    EXPECT_NEAR(g->transform().lossyScale().x, 1.0f, 1e-4f) << shell;
  }
}

TEST_F(SceneryInTheGame, InDeveloperModeSwimmingIntoTheBuoyReloadsTheScene) {
  PlayerController& pc = swimOn({0, 0}, true);
  GameObject* buoy = engine.find("ReloadBuoy");
  ASSERT_TRUE(buoy);
  const Handle<GameManager> before = GameManager::gameManager;
  buoy->transform().setPosition(pc.transform().position() + Vec3(0, 0, 3));
  EXPECT_TRUE(waitFor([&] { return !before && GameManager::gameManager; }, 10)) << "the scene was not reloaded";
}

TEST_F(SceneryInTheGame, BubblesRiseRoundTheFishAsARunStarts) {
  PlayerController& pc = swimOn({0, 0});
  GameObject* bubbles = engine.find("DiveBubbles(Clone)");
  ASSERT_TRUE(bubbles);
  EXPECT_TRUE(bubbles->activeInHierarchy());
  // Shown where the fish set off, which it has left behind since.
  EXPECT_LT(bubbles->transform().position().z, pc.transform().position().z);
  EXPECT_LT(std::abs(bubbles->transform().position().z), 3.0f);
}

}  // namespace
}  // namespace marevo
