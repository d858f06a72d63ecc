// The wheel of fortune: its 3-D disc with the eight prizes and the camera on it, the wheel screen
// with the spin, advertisement-spin and close controls, the reward popup, the fish reward screen
// and the wheel's entry on the main menu with the timer's caption.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
struct GameContent;

struct WheelScreens {
  // After QuestScreens (the wheel timer) and StoreScreens (the skins the wheel gives).
  static void build(Scene& scene, GameManager& gm, const GameContent& content);
};

}  // namespace marevo
