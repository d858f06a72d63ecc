// Finds the player's fish for the creatures that react to it.
#pragma once

#include "platform/engine/GameObject.h"

namespace marevo {

class FishFinder {
 public:
  // nullptr while no fish is in the scene.
  static GameObject* fish();
};

}  // namespace marevo
