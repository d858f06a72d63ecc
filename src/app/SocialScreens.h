// The follow rewards on the main menu: a button per social network with its gem badge, the
// thank-you popup, and the link to the game's site.
#pragma once

#include "platform/engine/Scene.h"

namespace marevo {

class GameManager;
struct GameContent;

struct SocialScreens {
  static void build(Scene& scene, GameManager& gm, const GameContent& content);
};

}  // namespace marevo
