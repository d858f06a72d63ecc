// The real game scene, in-process and headless: the shipped content, the scene assembly, the
// kept services and a save record in memory. Tests press buttons by path, step frames and wait
// for the game to reach a state, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/SceneAssembly.h"
#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "run/GameManager.h"

namespace marevo::test {

class GameSceneFixture : public ::testing::Test {
 protected:
  // Built once per test program: generating the art and sound takes a moment.
  static const GameContent& content() {
    static const std::unique_ptr<GameContent> c = GameContent::load(dataDirectory());
    return *c;
  }

  CloudSaveService cloud;
  Engine engine;
  HeadlessBackend backend{engine};

  void SetUp() override {
    Strings::use(&content().strings);
    CloudVariables::registerAll(cloud);
  }
  void TearDown() override { Strings::use(nullptr); }

  // Starts as the game does, on the loading screen, and steps until the game scene is up (set
  // preferences and record values first).
  void startGame() {
    SceneAssembly::registerScenes(engine, content(), false);
    engine.scenes().loadScene(SceneAssembly::kLoadingScene);
    ASSERT_TRUE(waitFor([] { return static_cast<bool>(GameManager::gameManager); }, 10)) << "no game scene";
    backend.step(2);
  }

  bool activeAt(std::string_view path) {
    GameObject* g = engine.find(path);
    return g && g->activeInHierarchy();
  }
  // Presses by path through the interface routing; fails the test when nothing was clicked.
  void press(std::string_view path) { EXPECT_TRUE(backend.click(path)) << "could not press " << path; }
  // Steps frames until the condition holds; false after `seconds` of game frames without it.
  bool waitFor(const std::function<bool()>& condition, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      backend.step();
    }
    return condition();
  }
};

}  // namespace marevo::test
