// The results side of the game scene: the level system and the menu's level display, the two
// rewards popups, the four results screens and the level-up popup templates.
#pragma once

namespace marevo {

class GameManager;
class PlayerController;
class Scene;
struct GameContent;

struct ResultsScreens {
  static void build(Scene& s, GameManager& gm, PlayerController& pc, const GameContent& content);
};

}  // namespace marevo
