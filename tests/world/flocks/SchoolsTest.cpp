// The schools of fish in the real game scene: the volumes leapfrog as the fish passes their
// triggers, a reset brings them back with new schools but keeps their bubbles and triggers, and
// the low graphics level hides them.
#include <gtest/gtest.h>

#include "persistence/PreferenceKeys.h"
#include "platform/physics/Collider.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/flocks/FishGenerator.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

// Fixture on top of the real game scene. Its helpers reach the three volumes through the static
// FishGenerator, so they can be used only after startGame() has brought the scene up.
struct Schools : test::GameSceneFixture {
  FishGenerator& gen() { return *FishGenerator::fishGenerator; }
  // Counts from 0 while the fields count from 1: box(0) is FlockBox1. n must be 0, 1 or 2, as the
  // index is not checked.
  GameObject& box(int n) {
    GameObject* boxes[] = {gen().FlockBox1.get(), gen().FlockBox2.get(), gen().FlockBox3.get()};
    return *boxes[n];
  }
  // The passing trigger of a volume, as the fish touches it.
  Collider& trigger(int n) {
    // Looks only at direct children, by tag, so a trigger nested deeper would not be found.
    for (const auto& child : box(n).children())
      if (child->compareTag("FlockEnding")) return *child->getComponent<Collider>();
    ADD_FAILURE() << "volume " << n << " has no FlockEnding trigger";
    return *box(n).getComponent<Collider>();
  }
  // Schools are recognised by the start of their name. Those already marked for destruction are
  // left out, because they can still be in the child list until the engine removes them.
  int schoolsIn(int n) {
    int count = 0;
    for (const auto& child : box(n).children())
      if (child->name().rfind("School", 0) == 0 && !child->destroyPending()) ++count;
    return count;
  }
  // Adds up the three volumes and counts only renderers that are enabled on active objects, so
  // hidden schools give 0.
  int swimmingFish() {
    int count = 0;
    for (int n = 0; n < 3; ++n)
      for (auto* r : box(n).getComponentsInChildren<AnimatedMeshRenderer>(false))
        if (r->isActiveAndEnabled()) ++count;
    return count;
  }
};

TEST_F(Schools, PassingTheTriggersMovesTheVolumesInTurn) {
  PrefKeys::graphicsQuality.set(2);
  startGame();
  ASSERT_TRUE(FishGenerator::fishGenerator);
  // The volumes need not start at the same place, so each later position is checked against that
  // volume's own start.
  const float start[] = {box(0).transform().position().z, box(1).transform().position().z,
                         box(2).transform().position().z};
  for (int n = 0; n < 3; ++n) EXPECT_EQ(schoolsIn(n), FishGenerator::kPopulationSize) << "volume " << n;

  PlayerController& fish = *GameManager::gameManager->pC;
  // Volume k moves once for each of the passes that fall to it: 0, 1, 2, then 0 again.
  const int movedBy[][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}};
  for (int pass = 0; pass < 4; ++pass) {
    // The contact is handed straight to the fish, so it does not have to swim to the trigger. pass
    // % 3 gives 0, 1, 2 and then 0 again.
    fish.handleContact(trigger(pass % 3));
    for (int n = 0; n < 3; ++n)
      EXPECT_NEAR(box(n).transform().position().z, start[n] + FishGenerator::kFlockStep * movedBy[pass][n], 1e-3f)
          << "after pass " << pass + 1 << ", volume " << n + 1;
  }
  // The index names the volume that moves next: four passes take it 0, 1, 2, 0 and leave it at 1.
  EXPECT_EQ(gen().i, 1);
}

TEST_F(Schools, AResetBringsNewSchoolsHomeAndKeepsBubblesAndTriggers) {
  PrefKeys::graphicsQuality.set(1);
  startGame();
  const Vec3 home = box(1).transform().position();
  // The first call moves volume 0 and the second volume 1, so two are needed before box(1) has
  // left its home.
  gen().NewFlock();
  gen().NewFlock();
  ASSERT_NE(box(1).transform().position(), home);
  // These addresses are only compared later, not followed, since the schools behind them are gone
  // after the reset.
  std::vector<GameObject*> oldSchools;
  for (const auto& child : box(1).children())
    if (child->name().rfind("School", 0) == 0) oldSchools.push_back(child.get());
  const std::size_t childrenBefore = box(1).children().size();

  GameManager::gameManager->mainMenu(false);
  // One step lets the engine finish removing the old schools; the plain child count below would
  // include any still waiting for it.
  backend.step();
  EXPECT_EQ(gen().i, 0);
  EXPECT_EQ(box(0).transform().position(), gen().initialFlockbox1Position);
  EXPECT_EQ(box(1).transform().position(), home);
  EXPECT_EQ(schoolsIn(1), FishGenerator::kPopulationSize);
  EXPECT_EQ(box(1).children().size(), childrenBefore) << "the bubbles and the trigger stay, the schools are new";
  int bubbles = 0;
  for (const auto& child : box(1).children()) {
    for (GameObject* old : oldSchools) EXPECT_NE(child.get(), old) << "an old school survived the reset";
    if (child->name().find("Bubble") != std::string::npos) ++bubbles;
  }
  EXPECT_EQ(bubbles, 5);
  trigger(1);  // still there
}

// Same helpers as above, run once for each graphics level given at the end of the file.
struct SchoolsAtLevel : Schools, ::testing::WithParamInterface<int> {};

TEST_P(SchoolsAtLevel, SwimOnlyAboveTheLowLevel) {
  const int level = GetParam();
  PrefKeys::graphicsQuality.set(level);
  startGame();
  GameObject* schools = GameManager::gameManager->fishGenerator.get();
  ASSERT_TRUE(schools);
  EXPECT_EQ(schools->activeInHierarchy(), level != 0);
  // One fish per school would give exactly three times kPopulationSize, so anything above that
  // needs schools of several fish.
  if (level != 0)
    EXPECT_GT(swimmingFish(), 3 * FishGenerator::kPopulationSize) << "each school holds several fish";
  else
    EXPECT_EQ(swimmingFish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SchoolsAtLevel, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace marevo
