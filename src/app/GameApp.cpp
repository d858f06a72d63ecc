// Application start-up and the run loop.
#include "app/GameApp.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <iostream>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace marevo {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

void GameApp::registerScenes() {
  auto& scenes = engine_->scenes();
  scenes.add("Loading", [](SceneBuild& b) { b.step([](Scene& s) { s.createObject("LoadingScene"); }); });
  scenes.add("Game", [](SceneBuild& b) { b.step([](Scene& s) { s.createObject("GameScene"); }); });
}

int GameApp::run() {
  std::error_code ec;
  std::filesystem::create_directories(options_.profileDir, ec);
  if (ec) {
    std::cerr << "marevo: cannot use profile directory '" << options_.profileDir << "': " << ec.message() << "\n";
    return 2;
  }
  if (options_.seed) Random::initState(*options_.seed);
  engine_ = std::make_unique<Engine>();
  registerScenes();
  engine_->scenes().loadScene(kLoadingScene);
  if (options_.headless) return runHeadless();
  std::cerr << "marevo: this build has no window backend yet; run with --headless\n";
  return 1;
}

int GameApp::runHeadless() {
  HeadlessBackend backend(*engine_);
  if (options_.frames) {
    for (std::int64_t i = 0; i < *options_.frames && !engine_->quitRequested(); ++i) backend.step();
  } else {
    while (!engine_->quitRequested()) backend.step();
  }
  spdlog::debug("[app] headless run ended after {} frames", backend.framesRun());
  return 0;
}

}  // namespace marevo
