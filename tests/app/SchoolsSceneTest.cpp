// The schools of the real game scene in a run: a school far from the camera that draws the world is
// drawn with its far mesh, a near one with its near mesh, and a school the fish swims up to swaps.
#include <gtest/gtest.h>

#include <map>

#include "persistence/PreferenceKeys.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/flocks/FishGenerator.h"
#include "world/flocks/SchoolDetail.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

struct SchoolsScene : test::GameSceneFixture {
  enum class Drawn { Near, Far, Mixed };
  static Drawn drawn(const GameObject& school) {
    int far = 0, near = 0;
    for (const AnimatedMeshRenderer* r : school.getComponentsInChildren<AnimatedMeshRenderer>(true)) {
      const std::string& name = r->mesh() ? r->mesh()->name() : std::string();
      (name.ends_with("Far") ? far : near) += 1;
    }
    return far > 0 && near > 0 ? Drawn::Mixed : far > 0 ? Drawn::Far : Drawn::Near;
  }
};

TEST_F(SchoolsScene, SchoolsFarFromTheCameraAreDrawnWithTheirFarMesh) {
  PrefKeys::termsNConditions2.set(1);
  test::pastTheOnboarding();
  for (const IntPref* done : {&PrefKeys::basicTutorial, &PrefKeys::coinsTutorial, &PrefKeys::skinTutorial,
                              &PrefKeys::chestTutorial, &PrefKeys::sharkTutorial, &PrefKeys::octopusTutorial})
    done->set(1);
  PrefKeys::graphicsQuality.set(2);  // schools swim from the medium level up
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 3));
  press("MenuCanvas/Play");
  GameManager& gm = *GameManager::gameManager;
  ASSERT_TRUE(gm.mainCamara && FishGenerator::fishGenerator);
  GameObject& generator = FishGenerator::fishGenerator->gameObject();

  // The swap happens past 20 m and back inside 16 m (18 m with a 2 m margin); a frame's movement
  // of camera and fish is allowed on either side.
  constexpr float kFarBeyond = 20.5f, kNearWithin = 15.5f;
  std::map<const GameObject*, Drawn> lastSeen;
  int farSeen = 0, nearSeen = 0, swappedToNear = 0;
  for (int frame = 0; frame < 60 * 12 && !gm.pC->died; ++frame) {
    backend.step();
    const Vec3 eye = gm.mainCamara->transform().position();
    for (SchoolDetail* school : generator.getComponentsInChildren<SchoolDetail>(false)) {
      const GameObject& g = school->gameObject();
      const float d = glm::distance(eye, g.transform().position());
      const Drawn now = drawn(g);
      ASSERT_NE(now, Drawn::Mixed) << "one school, one mesh";
      if (d > kFarBeyond) {
        EXPECT_EQ(now, Drawn::Far) << g.name() << " at " << d << " m";
        ++farSeen;
      } else if (d < kNearWithin) {
        EXPECT_EQ(now, Drawn::Near) << g.name() << " at " << d << " m";
        ++nearSeen;
      }
      auto it = lastSeen.find(&g);
      if (it != lastSeen.end() && it->second == Drawn::Far && now == Drawn::Near) ++swappedToNear;
      lastSeen[&g] = now;
    }
  }
  EXPECT_GT(farSeen, 0);
  EXPECT_GT(nearSeen, 0);
  EXPECT_GT(swappedToNear, 0) << "no school the fish swam up to came to its near mesh";
}

}  // namespace
}  // namespace marevo
