// Clean-up of tagged obstacles on contact.
#include "world/spawner/DestroyContacted.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace marevo {

void DestroyContacted::onTriggerEnter(Collider& other) {
  GameObject& g = other.gameObject();
  // Objects without the tag leave here, so touching them neither logs nor destroys anything.
  if (!g.compareTag("obstacleToDestroy")) return;
  // Logged first, while the object is certain to exist.
  spdlog::debug("[spawner] {} Destroyed", g.name());
  Engine::current().destroy(g);
}

}  // namespace marevo
