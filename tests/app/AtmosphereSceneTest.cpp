// The stage looks in the real game scene reach what is drawn: the water colour tints the tunnel
// the fish swims through, and the far-plane blocker is a drawn surface in the fog colour that
// rides ahead of the fish.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSettings.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

struct AtmosphereScene : test::GameSceneFixture {
  // Live renderers drawn with this material.
  int drawnWith(const Material* m) {
    int n = 0;
    for (Renderer* r : RenderRegistry::of(engine).renderers())
      if (r && r->isActiveAndEnabled() && r->drawable() && r->sharedMaterial().get() == m) ++n;
    return n;
  }
  static bool near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
  }
};

TEST_F(AtmosphereScene, TheStageWaterColourTintsWhatIsDrawn) {
  startGame();
  GameManager& gm = *GameManager::gameManager;
  ASSERT_TRUE(gm.waterMaterial);
  EXPECT_GT(drawnWith(gm.waterMaterial.get()), 0) << "nothing is drawn with the water material";
  gm.Stage3Campaign();
  backend.runFor(2.1);
  EXPECT_TRUE(near(gm.waterMaterial->getColor("_RefrColor"), gm.waterColorStage3));
  EXPECT_GT(gm.waterColorStage3.a, 0.0f) << "a water colour without strength tints nothing";
}

TEST_F(AtmosphereScene, TheFarPlaneBlockerIsDrawnInTheFogColourAheadOfTheFish) {
  startGame();
  GameManager& gm = *GameManager::gameManager;
  ASSERT_TRUE(gm.farPlaneBlockerGO && gm.cameraFarPlaneBlocker);
  EXPECT_EQ(drawnWith(gm.cameraFarPlaneBlocker.get()), 1);
  gm.Stage4Campaign();
  backend.runFor(2.1);
  EXPECT_TRUE(near(gm.cameraFarPlaneBlocker->color(), gm.fogColorStage4));
  EXPECT_TRUE(near(RenderSettings::fogColor(), gm.fogColorStage4));

  PlayerController& fish = *gm.pC;
  const float ahead = gm.farPlaneBlockerGO->transform().position().z - fish.transform().position().z;
  fish.transform().setPosition({0, 0, 120});
  backend.step(2);
  EXPECT_NEAR(gm.farPlaneBlockerGO->transform().position().z - 120, ahead, 1e-3f) << "it follows the fish";
  EXPECT_GT(ahead, 40);
}

}  // namespace
}  // namespace marevo
