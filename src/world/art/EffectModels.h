// The run's particle effects as models to place or copy: the pickup burst, the rarity glows of a
// caught fish, the explosion of a death or a broken shield, and the confetti of a best score.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class EffectModels {
 public:
  // Gold sparks and a bright flash that fades: a coin, a chest or a candy picked up.
  static std::unique_ptr<GameObject> pickupBurst();
  // A halo and rising sparkles in the colour of a rarity ("common" ... "legendary").
  static std::unique_ptr<GameObject> rarityGlow(std::string_view rarity);
  static Color rarityColor(std::string_view rarity);
  // Bubbles and grit flung every way; plays once as soon as a copy is made.
  static std::unique_ptr<GameObject> explosion();
  // Flakes in four colours falling in front of the camera; plays whenever it is shown.
  static std::unique_ptr<GameObject> confetti();
  // Orange bits and bubbles flung every way: a spinner the fish bursts; plays once when copied.
  static std::unique_ptr<GameObject> spinnerBurst();
  // Bubbles rising round a point; plays each time it is shown.
  static std::unique_ptr<GameObject> diveBubbles();
};

}  // namespace marevo
