// On a world object that can open an in-run tutorial: the first time the fish comes within 14
// units, each tutorial this object stands for that the player has not seen opens on it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class GameObject;

class CheckIfCloseTutorial : public Behaviour<CheckIfCloseTutorial> {
 public:
  static constexpr float kDistance = 14;

  Handle<GameObject> player;  // the fish; the registered player controller's when unset
  bool coins = false, chest = false, shark = false, octopus = false, skin = false;
  bool tutorialAppeared = false;

  void update() override;
};

}  // namespace marevo
