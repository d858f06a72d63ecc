// Spins 50 degrees per second about its own z; when something runs into it, it leaves an effect
// where it was and is gone. Spinners stand on their own layer, which meets only the fish's bumper:
// the fish bursts them by swimming into them, and they never end a run.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class InfiniteRotation : public Behaviour<InfiniteRotation> {
 public:
  static constexpr float kDegreesPerSecond = 50;
  // The spinners' layer and the layer of the solid box that swims with the fish.
  static constexpr int kSpinnerLayer = 12;
  static constexpr int kBumperLayer = 11;
  // How long a burst's copy lives.
  static constexpr float kEffectSeconds = 1.5f;
  Handle<GameObject> effect;  // template

  void update() override;
  void onCollisionEnter(const Collision& collision) override;

  // Lets the two layers above meet only each other.
  static void pairLayers();
};

}  // namespace marevo
