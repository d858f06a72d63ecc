// The real game scene, in-process and headless: the shipped content, the scene assembly, the
// kept services and a save record in memory. Tests press buttons by path, step frames and wait
// for the game to reach a state, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Autopilot.h"
#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/SceneAssembly.h"
#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "run/GameManager.h"

namespace marevo::test {

// A player who has accepted the terms and seen every in-run lesson, so a run plays without them.
inline void pastTheTermsAndLessons() {
  for (const IntPref* done : {&PrefKeys::termsNConditions2, &PrefKeys::coinsTutorial, &PrefKeys::skinTutorial,
                              &PrefKeys::chestTutorial, &PrefKeys::sharkTutorial, &PrefKeys::octopusTutorial,
                              &PrefKeys::basicTutorial})
    done->set(1);
}

// The record of a player who has swum map 1 and been through the menu onboarding after it, for
// tests of what comes later (as the terms gate is set passed for them). Before startGame().
inline void pastTheOnboarding() {
  CloudVariables::campaign.set(1);
  CloudVariables::tutorial.set(true);
}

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
    // The seasonal event follows the calendar; a test that wants it on says so.
    TimeManager::halloweenOverride = false;
  }
  void TearDown() override {
    Strings::use(nullptr);
    TimeManager::halloweenOverride.reset();
  }

  // Starts as the game does, on the loading screen, and steps until the game scene is up (set
  // preferences and record values first).
  void startGame() {
    SceneAssembly::registerScenes(engine, content(), false);
    engine.scenes().loadScene(SceneAssembly::kLoadingScene);
    ASSERT_TRUE(waitFor([] { return static_cast<bool>(GameManager::gameManager); }, 10)) << "no game scene";
    backend.step(2);
  }

  // A new player's way through the onboarding from the menu: map 1 swum (the autopilot steers,
  // through the game's own screens), home from its end, each step read and pressed on.
  void passOnboarding() {
    GameObject& bot = engine.createObject("OnboardingPilot");
    Autopilot& pilot = bot.addComponent<Autopilot>();
    pilot.mode = "campaign";
    pilot.runs = 2;  // it stops at the menu before its second map
    ASSERT_TRUE(waitFor([&] { return CloudVariables::tutorial.get() && activeAt("MenuCanvas"); }, 200))
        << "the onboarding was not passed (campaign " << CloudVariables::campaign.get() << ")";
    bot.setActive(false);
    engine.destroy(bot);
    backend.step(2);
  }

  // Receives every level-up popup that shows in the next `seconds` (they come one by one).
  void receiveLevelUps(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (GameObject* popups = engine.find("LevelUpCanvas"))
        for (const auto& child : popups->children())
          if (child->activeInHierarchy() && child->find("Card/Receive")) backend.click(child->path() + "/Card/Receive");
      backend.step();
    }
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
