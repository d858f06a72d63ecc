// Builds the game scene by code: the managers, the fish, the spawner and the run's interface
// (terms gate, menu, HUD, pause menu), with every reference between them set here.
#pragma once

#include "platform/engine/SceneManager.h"

namespace marevo {

struct GameContent;

struct GameSceneAssembly {
  // Adds the build steps of the game scene, one a frame behind the loading bar.
  static void build(SceneBuild& build, const GameContent& content, bool developerMode);
};

}  // namespace marevo
