// The two trajectory rules: neighbours found by overlap (autonomous) or from the controller
// (managed).
#include "world/flocks/Boid.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/flocks/BoidsController.h"

namespace marevo {

namespace {
// Each frame update() has steer() turn the boid and then moves it along its new forward. steer()
// clears the sums, takes neighbours from a physics overlap or from the controller's list, and
// hands each to consider(), which adds to separation, alignment and groupSize. This helper climbs
// the parents because the object found may be a child of the boid.
const Boid* boidOf(GameObject& o) {
  for (GameObject* g = &o; g; g = g->parent())
    if (const Boid* b = g->getComponent<Boid>()) return b;
  return nullptr;
}
}  // namespace

void Boid::awake() { spawnLocation = transform().position(); }

void Boid::consider(const Vec3& own, const Vec3& theirs, bool sameKind) {
  distanceToCurrentNeighbour = glm::distance(own, theirs);
  if (distanceToCurrentNeighbour > neighbourDetectRadius) return;
  if (sameKind) {
    alignment += theirs;
    ++groupSize;
  }
  if (distanceToCurrentNeighbour < separationProximity) separation += own - theirs;
}

void Boid::steer(float dt) {
  separation = Vec3(0);
  alignment = Vec3(0);
  groupSize = 0;
  const Vec3 own = transform().position();
  BoidsController* controller = parentBoidsController.get();
  if (boidType == BoidType::Autonomous) {
    for (Collider* c : Physics::overlapSphere(own, neighbourDetectRadius)) {
      GameObject& other = c->gameObject();
      // An object without a Boid above it gives null here; it is still considered, but can only
      // add to separation.
      const Boid* b = boidOf(other);
      if (b == this) continue;
      consider(own, other.transform().position(), b && b->boidType == boidType);
    }
  } else if (controller) {
    for (const Handle<GameObject>& h : controller->allBoidObjects) {
      GameObject* other = h.get();
      if (!other || other == &gameObject()) continue;
      const Boid* b = boidOf(*other);
      consider(own, other->transform().position(), b && b->boidType == boidType);
    }
  }
  // Only boids of the same type count here, so with none in reach the heading stays, whatever
  // separation has gathered.
  if (groupSize == 0) return;
  const float n = static_cast<float>(groupSize);
  Vec3 target;
  if (boidType == BoidType::Autonomous) {
    // The mean position less the boid's own points to the middle of the group: from x 4 with
    // neighbours at 5 and 6 it is 5.5 - 4 = 1.5.
    target = alignment / n + separation - own;
  } else {
    const Vec3 goal = controller ? controller->GetGoalPosition() : own;
    alignment = alignment / n + (goal - own);
    target = alignment + separation - own;
  }
  cohesion = target;
  // A target of almost no length has no direction to normalise, so the boid then keeps its
  // rotation.
  if (glm::length(cohesion) > 1e-6f)
    transform().setRotation(glm::slerp(transform().rotation(), math::lookRotation(glm::normalize(cohesion)),
                                       std::min(1.0f, rotationPercentage * moveSpeed * dt)));
}

void Boid::update() {
  const float dt = Time::deltaTime();
  steer(dt);
  transform().setPosition(transform().position() + transform().forward() * (moveSpeed * dt));
}

}  // namespace marevo
