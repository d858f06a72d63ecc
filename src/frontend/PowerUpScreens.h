// The run's power-ups: the starting panel on the HUD ("GameCanvas/StartingPowerups"), the shield
// and magnet around the fish, and the three not-enough popups that sell one unit or give some
// for an advertisement ("NotEnoughShieldsCanvas", "NotEnoughMagnetsCanvas",
// "NotEnoughHeadstartsCanvas").
#pragma once

namespace marevo {

class ArtLibrary;
class GameManager;
class GameObject;
class Scene;

struct PowerUpScreens {
  static void build(Scene& s, GameManager& gm, GameObject& fish, GameObject& hud, const ArtLibrary& art);
};

}  // namespace marevo
