// Builds the scenes by code: which objects exist, their components and the references between
// them. Tables and content come from data/; every reference here is checked by the compiler.
#pragma once

#include "platform/engine/SceneManager.h"
#include "platform/services/LocalAdNetwork.h"

namespace marevo {

class Engine;
struct GameContent;

struct SceneAssembly {
  static constexpr int kLoadingScene = 0;
  static constexpr int kGameScene = 1;
  // The loading scene (index 0) and the game scene (index 1) registered with the engine's scene
  // manager, and the application's kept objects built. `content` must outlive the engine.
  static void registerScenes(Engine& engine, const GameContent& content, bool developerMode,
                             AdFill adFill = AdFill::Fill);
  // Objects that live for the whole application (kept across scene loads).
  static void buildApplicationObjects(Engine& engine, AdFill adFill);
  // The loading screen, which loads scene `gameScene` in the background.
  static void buildLoadingScene(SceneBuild& build, int gameScene);
  static void buildGameScene(SceneBuild& build, const GameContent& content, bool developerMode);
};

}  // namespace marevo
