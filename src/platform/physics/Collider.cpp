// Collider registration with the world of the engine its scene belongs to, and the body lookup.
#include "platform/physics/Collider.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

namespace marevo {

// Registers a collider with the physics world of its scene's engine and finds the body that
// carries it. Enabling adds it once, and disabling or destroying it takes it out. The body lookup
// walks up the hierarchy and is cached under two keys, the world's body epoch and a hash of the
// parent chain.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setCenter(const Vec3& c) {
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
    spdlog::warn("[physics] centre of the collider on '{}' must be finite; kept", gameObject().name());
    return;
  }
  center_ = c;
}

int Collider::layer() const { return gameObject().layer(); }

bool Collider::validSize(float value, const char* what, const Collider& self) {
  // Zero is accepted, and NaN fails the finite test.
  if (std::isfinite(value) && value >= 0) return true;
  spdlog::warn("[physics] {} of the collider on '{}' must be 0 or more; kept", what, self.gameObject().name());
  return false;
}

std::uintptr_t Collider::ancestry() const {
  // A cheap signature of the parent chain: reparenting anywhere above changes it.
  std::uintptr_t h = 0;
  // Starts at the parent, so the object itself adds nothing, and a root object yields 0.
  // Multiplying between steps makes the order of the parents count.
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    h = (h ^ reinterpret_cast<std::uintptr_t>(g)) * 0x100000001B3ull + 0x9E37;
  return h;
}

Body* Collider::attachedBody() const {
  const std::uint64_t epoch = world_ ? world_->bodyEpoch() : 0;
  const std::uintptr_t chain = ancestry();
  // Epoch 0 stands for no world, so an unregistered collider searches afresh on each call. A
  // cached nullptr is a valid answer too.
  if (epoch != 0 && epoch == cachedBodyEpoch_ && chain == cachedAncestry_) return cachedBody_;
  Body* found = nullptr;
  // The nearest object wins, starting with the collider's own; bodies outside a world are passed
  // over.
  for (const GameObject* g = &gameObject(); g && !found; g = g->parent()) {
    for (const auto& c : g->components()) {
      auto* b = dynamic_cast<Body*>(c.get());
      if (b && b->inWorld()) {
        found = b;
        break;
      }
    }
  }
  cachedBody_ = found;
  cachedBodyEpoch_ = epoch;
  cachedAncestry_ = chain;
  return found;
}

void Collider::onEnable() {
  Scene* scene = gameObject().scene();
  if (!scene || world_) return;
  scene->engine().physics().addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

}  // namespace marevo
