// The still world behind the menu: the tunnel's first section stands ahead of the idling fish,
// at the first start and after a run, so no coins ring the fish in front of the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunReporter.h"
#include "persistence/PreferenceKeys.h"
#include "support/GameSceneFixture.h"
#include "world/collectibles/CoinSpawn.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {
namespace {

struct MenuWorld : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    test::pastTheTermsAndLessons();
    CloudVariables::movementTutorial.set(true);
    test::pastTheOnboarding();
  }
  // The coins within 10 units of the idling fish (the camera is 3.4 behind it).
  std::vector<std::string> coinsAroundTheFish() {
    const float fish = PlayerController::playerController->transform().position().z;
    std::vector<std::string> near;
    for (GameObject* c : engine.findGameObjectsWithTag("coin"))
      if (c->transform().position().z < fish + 10) near.push_back(c->path());
    return near;
  }
};

TEST_F(MenuWorld, NoCoinsRingTheIdlingFishAtTheStartOrAfterARun) {
  std::vector<std::string> lines;
  startGame();
  backend.step(60);
  ASSERT_TRUE(activeAt("MenuCanvas"));
  ASSERT_FALSE(engine.findGameObjectsWithTag("coin").empty()) << "the first sections show their coins";
  EXPECT_EQ(coinsAroundTheFish(), std::vector<std::string>{});

  // One endless run by the autopilot, then home from the results.
  GameObject& bot = engine.createObject("Autopilot");
  bot.addComponent<Autopilot>().runs = 2;
  GameObject& reporter = engine.createObject("RunReporter");
  reporter.addComponent<RunReporter>().emit = [&lines](const std::string& line) { lines.push_back(line); };
  ASSERT_TRUE(waitFor([&] { return !lines.empty(); }, 200)) << "the run never ended";
  bot.setActive(false);
  ASSERT_TRUE(waitFor([&] { return activeAt("ResultsCanvas") || activeAt("ResultsSkinCanvas"); }, 5));
  press(activeAt("ResultsCanvas") ? "ResultsCanvas/Card/Menu" : "ResultsSkinCanvas/Card/Menu");
  backend.step(120);
  ASSERT_TRUE(activeAt("MenuCanvas"));
  EXPECT_FLOAT_EQ(PlayerController::playerController->transform().position().z, 0);
  EXPECT_EQ(coinsAroundTheFish(), std::vector<std::string>{});
}

// The sections dress for the season: the event's pumpkins, candles and cobwebs while it runs and
// the shells and starfish they replace otherwise, in the tunnel the menu shows and in a run.
struct SeasonalDress : MenuWorld, ::testing::WithParamInterface<bool> {};

TEST_P(SeasonalDress, SectionsShowTheirDecorationsOnlyWhileTheEventRuns) {
  const bool eventOn = GetParam();
  TimeManager::halloweenOverride = eventOn;
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 2));
  press("MenuCanvas/Play");
  backend.step(300);  // more sections placed as the fish swims on
  int sections = 0, seasonal = 0, ordinary = 0;
  const ObstacleSpawner& spawner = *ObstacleSpawner::obstacleSpawner;
  for (const auto* placed : {&spawner.spawnedObjects1, &spawner.spawnedObjects2})
    for (const auto& section : *placed) {
      if (!section || !section->activeInHierarchy()) continue;
      const CoinSpawn* dress = section->getComponentInChildren<CoinSpawn>(true);
      ASSERT_NE(dress, nullptr) << section->name();
      ++sections;
      SCOPED_TRACE(section->name());
      for (const auto& o : dress->halloweenObjects) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->activeSelf(), eventOn) << o->path();
        ++seasonal;
      }
      for (const auto& o : dress->halloweenObjectsToDisable) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->activeSelf(), !eventOn) << o->path();
        ++ordinary;
      }
    }
  EXPECT_GE(sections, 2);
  EXPECT_GE(seasonal, 4 * sections);
  EXPECT_GT(ordinary, 0);
}

INSTANTIATE_TEST_SUITE_P(EventOnAndOff, SeasonalDress, ::testing::Bool());

}  // namespace
}  // namespace marevo
