// Builds the game scene by code: the managers, the fish, the spawner and the run's interface
// (terms gate, menu, HUD, pause menu), with every reference between them set here.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

struct GameContent;

struct GameSceneAssembly {
  static void build(Scene& scene, const GameContent& content, bool developerMode);
};

}  // namespace marevo
