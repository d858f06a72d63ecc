// Tunnelling guard: rays over each physics step's travel, hits handed to the fish's contacts.
#include "world/player/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Physics.h"
#include "world/player/PlayerController.h"

namespace marevo {

void DontGoThroughThings::start() { resetEverything(); }

void DontGoThroughThings::placed() { previousPosition = bodyPosition(); }

void DontGoThroughThings::resetEverything() {
  myRigidbody = gameObject().getComponent<Body>();
  myCollider = gameObject().getComponent<Collider>();
  previousPosition = bodyPosition();
  // Stays 0 without a collider, which makes fixedUpdate() cast a ray for any movement at all.
  minimumExtent = 0;
  if (auto* c = myCollider.get()) {
    const ColliderShape shape = c->worldShape();
    const Vec3& half = shape.halfExtents;
    minimumExtent = shape.kind == ShapeKind::Box ? std::min({half.x, half.y, half.z}) : shape.radius;
  } else {
    spdlog::warn("[player] '{}' has no collider to measure; every step is tested", gameObject().name());
  }
  // Kept squared so that each step is compared without a square root: half an extent of 0.5 gives
  // 0.25, and a step of 0.6 (0.36) is tested.
  sqrMinimumExtent = minimumExtent * minimumExtent;
}

// Tests the fish's shape where it is now and again moved back by `step`, where it was one physics
// step ago.
bool DontGoThroughThings::touchedAlongTheWay(const Collider& other, const Vec3& step) const {
  const Collider* mine = myCollider.get();
  if (!mine) return false;
  ColliderShape now = mine->worldShape();
  const ColliderShape theirs = other.worldShape();
  if (now.touches(theirs)) return true;
  ColliderShape before = now;
  // The centre and both segment ends move together, so the shifted copy is right whichever of them
  // its shape uses.
  before.center -= step;
  before.segmentA -= step;
  before.segmentB -= step;
  return before.touches(theirs);
}

// Climbs from `o` to its root, so the fish itself and everything below it count as its own.
bool DontGoThroughThings::isOwn(const GameObject& o) const {
  for (const GameObject* g = &o; g; g = g->parent())
    if (g == &gameObject()) return true;
  return false;
}

Vec3 DontGoThroughThings::bodyPosition() const {
  if (auto* b = myRigidbody.get()) return b->position();
  return transform().position();
}

void DontGoThroughThings::fixedUpdate() {
  const Vec3 now = bodyPosition();
  const Vec3 step = now - previousPosition;
  const float sqrStep = glm::dot(step, step);
  // The second test matters when the extent is 0: a fish at rest would otherwise divide by a zero
  // length below.
  if (sqrStep > sqrMinimumExtent && sqrStep > 0) {
    const float length = std::sqrt(sqrStep);
    // The ray starts inside the fish, so its own colliders are passed over.
    for (const RaycastHit& hit : Physics::raycastAll(previousPosition, step / length, length, layerMask)) {
      Collider* other = hit.collider;
      if (!other || isOwn(other->gameObject())) continue;
      if (other->getComponent<DontGoThroughThings>()) continue;
      // Touching now or at the previous step: the physics world reports (or reported) that one.
      if (touchedAlongTheWay(*other, step)) continue;
      if (auto* player = gameObject().getComponent<PlayerController>()) player->handleContact(*other);
      // One step hands over at most one contact.
      break;
    }
  }
  // Read again, so a move made while handling the contact does not count as travel in the next
  // step.
  previousPosition = bodyPosition();
}

}  // namespace marevo
