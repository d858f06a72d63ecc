// The real game scene, headless: one frame of an endless run in stage 4 (the sections ahead, a
// magnet's worth of coins homing in, the fish steered every frame), and a whole 10-minute run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/SceneAssembly.h"
#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "world/collectibles/MoveToPlayer.h"
#include "world/player/PlayerController.h"

namespace {

using namespace marevo;

constexpr int kMagnetCoins = 12;

struct GameRun {
  std::unique_ptr<GameContent> content = GameContent::load(dataDirectory());
  CloudSaveService cloud;
  Engine engine;
  HeadlessBackend backend{engine};
  PlayerController* pc = nullptr;
  float fingerX = 540;
  float fingerStep = 9;

  GameRun() {
    Strings::use(&content->strings);
    CloudVariables::registerAll(cloud);
    PrefKeys::termsNConditions2.set(1);
    // A player who has seen every tutorial: nothing stops the run.
    for (const IntPref* done : {&PrefKeys::basicTutorial, &PrefKeys::coinsTutorial, &PrefKeys::skinTutorial,
                                &PrefKeys::chestTutorial, &PrefKeys::sharkTutorial, &PrefKeys::octopusTutorial})
      done->set(1);
    SceneAssembly::registerScenes(engine, *content, false);
    engine.scenes().loadScene(SceneAssembly::kGameScene);
    backend.step(5);
    GameManager::gameManager->loadGame();
    pc = GameManager::gameManager->pC.get();
    pc->invincible = true;  // the run must not end while it is measured
    backend.touchDown(1, {fingerX, 900});
  }
  ~GameRun() { Strings::use(nullptr); }

  // One frame with the finger sweeping from side to side (a steering move every frame).
  void frame() {
    fingerX += fingerStep;
    if (fingerX > 760 || fingerX < 320) fingerStep = -fingerStep;
    backend.touchMove(1, {fingerX, 900});
    backend.step();
  }

  // Coins ahead of the fish start homing in, as the magnet would make them.
  void pullCoins() {
    int pulled = 0;
    for (GameObject* coin : engine.findGameObjectsWithTag("coin")) {
      if (pulled == kMagnetCoins) break;
      if (coin->getComponent<MoveToPlayer>()) continue;
      coin->addComponent<MoveToPlayer>();
      ++pulled;
    }
  }
};

void BM_Stage4Frame(benchmark::State& state) {
  GameRun run;
  // Stage 4 begins a little after 91 s of running.
  for (int i = 0; i < 60 * 100; ++i) run.frame();
  // The results screen's stage label names the stage the run is in ("Stage 4").
  const std::string stage = GameManager::gameManager->gameOverStage->text();
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 30 == 0) run.pullCoins();
    run.frame();
  }
  state.counters["stage"] = stage.empty() ? 0 : stage.back() - '0';
  state.counters["sections"] = static_cast<double>(run.engine.findGameObjectsWithTag("ending").size());
}
// Stage 4 lasts 30 s (1800 frames): the measured frames stay inside it.
BENCHMARK(BM_Stage4Frame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_TenMinuteRun(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 60 * 60 * 10; ++i) run.frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
}
BENCHMARK(BM_TenMinuteRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
