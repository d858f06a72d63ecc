// The backwards sweeper.
#include "world/spawner/DestroyBehind.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace marevo {

void DestroyBehind::awake() {
  if (auto* body = getComponent<Body>()) body->setFreezeRotation(true);
  transform().setRotation(math::identity());
}

void DestroyBehind::update() {
  // Set again before the move because forward() follows this rotation; a turn picked up since the
  // last frame would bend the drift.
  transform().setRotation(math::identity());
  // Moves by a fixed amount per update: with a physics step of 0.02 s that is 50 * 0.02 = 1 unit.
  transform().translate(-transform().forward() * (kDrift * Time::fixedDeltaTime()), Space::World);
}

// Trigger and solid contacts end in the same sweep, so its exceptions hold for both.
void DestroyBehind::onTriggerEnter(Collider& other) { sweep(other.gameObject()); }

void DestroyBehind::onCollisionEnter(const Collision& collision) {
  if (Collider* c = collision.collider) sweep(c->gameObject());
}

void DestroyBehind::sweep(GameObject& other) {
  if (other.compareTag("SharkTrap") || other.layer() == 8 || other.layer() == 2) return;
  Engine& engine = Engine::current();
  for (const auto& child : other.children()) engine.destroy(*child);
  spdlog::debug("[spawner] {} Destroyed", other.name());
  engine.destroy(other);
}

void DestroyBehind::resetPosition() { transform().setLocalPosition({0, 0, 0}); }

}  // namespace marevo
