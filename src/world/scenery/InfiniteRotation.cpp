#include "world/scenery/InfiniteRotation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

void InfiniteRotation::update() { transform().rotate({0, 0, kDegreesPerSecond * Time::deltaTime()}); }

void InfiniteRotation::onCollisionEnter(const Collision&) {
  Engine& engine = Engine::current();
  if (const GameObject* fx = effect.get()) engine.instantiate(*fx, transform().position(), transform().rotation());
  engine.destroy(gameObject());
}

}  // namespace marevo
