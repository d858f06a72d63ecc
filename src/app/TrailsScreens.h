// The trails page of the skins screen: its 3-D stage with every trail in a row, each ridden by
// the chosen fish, the camera following the trail in front, the page tab beside the fish tab,
// the normal and event tabs and the buy and select panel.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
struct GameContent;

struct TrailsScreens {
  // After StoreScreens: the page joins the skins screen.
  static void build(Scene& scene, GameManager& gm, const GameContent& content);
};

}  // namespace marevo
