#include "world/scenery/InfiniteRotation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace marevo {

void InfiniteRotation::update() { transform().rotate({0, 0, kDegreesPerSecond * Time::deltaTime()}); }

void InfiniteRotation::onCollisionEnter(const Collision&) {
  Engine& engine = Engine::current();
  if (const GameObject* fx = effect.get()) {
    // A copied effect seeds itself from the engine's generator: a burst takes no number from the
    // run's sequence, so what comes next is laid as it would have been.
    const SeededRandom keep = Random::generator();
    GameObject& copy = engine.instantiate(*fx, transform().position(), transform().rotation());
    Random::generator() = keep;
    engine.destroy(copy, kEffectSeconds);
  }
  engine.destroy(gameObject());
}

void InfiniteRotation::pairLayers() {
  for (int layer = 0; layer < layers::count; ++layer) {
    Physics::ignoreLayerCollision(kBumperLayer, layer, layer != kSpinnerLayer);
    Physics::ignoreLayerCollision(kSpinnerLayer, layer, layer != kBumperLayer);
  }
}

}  // namespace marevo
