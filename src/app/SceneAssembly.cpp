// Scene assembly: the application's kept objects, the loading scene and the game scene.
#include "app/SceneAssembly.h"

#include "app/GameSceneAssembly.h"
#include "frontend/LoadingScreen.h"
#include "persistence/UtilsSingleton.h"
#include "services/AdsScreens.h"
#include "platform/cloudsave/CloudSaveDriver.h"
#include "platform/engine/Engine.h"

namespace marevo {

// The order of the two add calls must match kLoadingScene (0) and kGameScene (1), since the
// loading screen asks for the game by its index.
void SceneAssembly::registerScenes(Engine& engine, const GameContent& content, bool developerMode, AdFill adFill) {
  auto& scenes = engine.scenes();
  scenes.add("Loading", [](SceneBuild& b) { SceneAssembly::buildLoadingScene(b, kGameScene); });
  // The builder runs after this call has returned, so it captures a pointer to the content and not
  // the local reference.
  const GameContent* c = &content;
  scenes.add("Game", [c, developerMode](SceneBuild& b) { SceneAssembly::buildGameScene(b, *c, developerMode); });
  buildApplicationObjects(engine, adFill);
}

// Run once at registration and not from a scene's builder, so loading a scene again does not
// create a second set.
void SceneAssembly::buildApplicationObjects(Engine& engine, AdFill adFill) {
  GameObject& services = engine.createObject("Services");
  services.addComponent<CloudSaveDriver>();
  engine.dontDestroyOnLoad(services);
  GameObject& utils = engine.createObject("UtilsSingleton");
  utils.addComponent<UtilsSingleton>();
  AdsScreens::buildKept(engine, adFill);
}

void SceneAssembly::buildLoadingScene(SceneBuild& build, int gameScene) {
  build.step([gameScene](Scene& s) { LoadingScreen::build(s, gameScene); });
}

void SceneAssembly::buildGameScene(SceneBuild& build, const GameContent& content, bool developerMode) {
  GameSceneAssembly::build(build, content, developerMode);
}

}  // namespace marevo
