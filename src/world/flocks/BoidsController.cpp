// Spawning boids in a cube around the controller.
#include "world/flocks/BoidsController.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "world/flocks/Boid.h"

namespace marevo {

// On awake, copies the template into a cube around the controller, lists the copies and gives each
// Boid a handle back. Managed boids use that handle to find their neighbours and their goal.
void BoidsController::awake() { SpawnInitialBoids(numBoids, spawnRadius); }

void BoidsController::SpawnInitialBoids(int numToSpawn, int radius) {
  const GameObject* tpl = boidTemplate.get();
  if (!tpl) {
    spdlog::warn("[flocks] '{}' has no boid template; no boids made", gameObject().name());
    return;
  }
  for (int n = 0; n < numToSpawn; ++n) {
    // The axes are drawn independently, and nothing keeps two boids from starting at the same
    // place.
    const Vec3 at = transform().position() + Vec3(static_cast<float>(Random::Range(-radius, radius)),
                                                  static_cast<float>(Random::Range(-radius, radius)),
                                                  static_cast<float>(Random::Range(-radius, radius)));
    GameObject& boid = Engine::current().instantiate(*tpl, at, math::identity());
    boid.setParent(&gameObject(), true);
    boid.setActive(true);  // the template itself may be kept inactive
    allBoidObjects.emplace_back(boid);
    // A copy without a Boid stays in the list, where the others only keep their distance from it.
    if (Boid* b = boid.getComponent<Boid>()) b->parentBoidsController = *this;
  }
}

Vec3 BoidsController::GetGoalPosition() const {
  const GameObject* goal = goalObject.get();
  return goal ? goal->transform().position() : transform().position();
}

}  // namespace marevo
