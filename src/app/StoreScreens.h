// The skins store (its 3-D stage with every fish model in a row, the skins camera and screen) and
// the store front (power-ups and coin packs behind a confirmation), the not-enough popups, and
// their two entries on the main menu.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
struct GameContent;

struct StoreScreens {
  static void build(Scene& scene, GameManager& gm, const GameContent& content);
};

}  // namespace marevo
