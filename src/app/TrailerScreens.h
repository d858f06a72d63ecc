// The trailer's objects (developer mode only): its title, the formation of three fish behind the
// player with their skin-and-trail combinations, and the orbiting camera.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
struct GameContent;

struct TrailerScreens {
  static void build(Scene& scene, GameManager& gm, const GameContent& content);
};

}  // namespace marevo
