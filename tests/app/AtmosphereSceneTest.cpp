// The stage looks in the real game scene reach what is drawn: the water colour tints the tunnel
// the fish swims through, and the far-plane blocker is a drawn surface in the fog colour that
// rides ahead of the fish; the storm flashes the sun on its cycle.
#include <gtest/gtest.h>

#include "platform/input/KeyCode.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "run/GameManager.h"
#include "run/StageTable.h"
#include "run/event/HalloweenManager.h"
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

// Each flash of the storm's cycle raises the sun to 8 over 0.4 s and lets it fall back to its own
// intensity over the next 0.4 s; in between the sun stays as it is, and a paused game holds the storm.
TEST_F(AtmosphereScene, TheStormFlashesTheSunOnItsCycle) {
  startGame();
  GameManager& gm = *GameManager::gameManager;
  ASSERT_TRUE(gm.directionalLight);
  Light& sun = *gm.directionalLight;
  const LightningCycle& storm = content().stages.lightning;
  ASSERT_FALSE(storm.flashes.empty()) << "the game's storm has flashes";
  Animation* clip = sun.gameObject().getComponent<Animation>();
  ASSERT_TRUE(clip && clip->isPlaying("lightning"));
  const float calm = sun.intensity();
  ASSERT_LT(calm, 2.0f);

  // From the start of a cycle, one whole cycle, frame by frame.
  float last = clip->state("lightning")->time;
  ASSERT_TRUE(waitFor(
      [&] {
        const float now = clip->state("lightning")->time;
        const bool wrapped = now < last;
        last = now;
        return wrapped;
      },
      storm.cycle + 1));
  const double start = engine.gameTimeExact() - clip->state("lightning")->time;
  const double frame = 1.0 / 60;
  std::vector<float> peaks(storm.flashes.size(), 0.0f);
  int rises = 0;
  float previous = sun.intensity();
  while (engine.gameTimeExact() - start < storm.cycle - 2 * frame) {
    backend.step();
    const double phase = engine.gameTimeExact() - start;
    const float v = sun.intensity();
    if (v > calm + 0.01f && previous <= calm + 0.01f) ++rises;
    previous = v;
    bool inFlash = false;
    for (size_t k = 0; k < storm.flashes.size(); ++k) {
      const double f = storm.flashes[k];
      if (phase >= f && phase <= f + LightningCycle::kFlashLength + 2 * frame) {
        inFlash = true;
        peaks[k] = std::max(peaks[k], v);
        // Rising for the first 0.4 s, never past 8.
        EXPECT_LE(v, 8.0f + 1e-3f);
      }
    }
    if (!inFlash) {
      EXPECT_NEAR(v, calm, 1e-3f) << "the sun is calm at " << phase << " s of the cycle";
    }
  }
  EXPECT_EQ(rises, static_cast<int>(storm.flashes.size()));
  for (size_t k = 0; k < peaks.size(); ++k) EXPECT_GT(peaks[k], 7.5f) << "flash " << k << " reaches about 8";

  engine.setTimeScale(0);
  const float held = clip->state("lightning")->time;
  backend.step(60);
  EXPECT_FLOAT_EQ(clip->state("lightning")->time, held) << "a paused game holds the storm";
  engine.setTimeScale(1);
}

// The developer keys: K shows the event's colours, and only in the developer mode; 6 is no colour
// key (1 to 5 and 7 are the stages').
TEST_F(AtmosphereScene, KeyKShowsTheEventsColoursOnlyInTheDeveloperMode) {
  startGame();
  GameManager& gm = *GameManager::gameManager;
  const HalloweenManager& hm = *HalloweenManager::halloweenManager;
  const Camera* camera = gm.mainCamara.get();
  ASSERT_NE(camera, nullptr);
  struct Case {
    bool dev;
    KeyCode key;
    bool eventLook;
  };
  for (const Case& c :
       {Case{false, KeyCode::K, false}, Case{true, KeyCode::Digit6, false}, Case{true, KeyCode::K, true}}) {
    SCOPED_TRACE(std::to_string(c.dev) + " key " + std::to_string(static_cast<int>(c.key)));
    gm.developerMode = c.dev;
    backend.pressKey(c.key);
    EXPECT_EQ(near(camera->backgroundColor(), hm.halloweenBackgroundColor), c.eventLook);
    EXPECT_EQ(near(RenderSettings::fogColor(), hm.fogColor), c.eventLook);
    EXPECT_EQ(near(RenderSettings::ambientLight(), hm.ambientColor), c.eventLook);
  }
}

}  // namespace
}  // namespace marevo
