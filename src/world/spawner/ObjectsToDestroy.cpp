// The list of colliders inside the trigger.
#include "world/spawner/ObjectsToDestroy.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace marevo {

void ObjectsToDestroy::onTriggerEnter(Collider& other) {
  const GameObject& g = other.gameObject();
  if (g.layer() == 8 || g.compareTag("obstacleToDestroy")) return;
  // A collider is listed once, however often it is reported as entering.
  for (const auto& h : inside_)
    if (h.get() == &other) return;
  inside_.emplace_back(other);
}

void ObjectsToDestroy::onTriggerExit(Collider& other) {
  // Also drops handles whose collider is gone, as those may never report an exit.
  std::erase_if(inside_, [&](const Handle<Collider>& h) { return !h || h.get() == &other; });
}

// Returns plain pointers to the colliders that still exist; use them at once, since they do not
// follow a later destruction.
std::vector<Collider*> ObjectsToDestroy::GetColliders() const {
  std::vector<Collider*> out;
  for (const auto& h : inside_)
    if (h) out.push_back(h.get());
  return out;
}

void ObjectsToDestroy::DestroyAllObjects() {
  for (const auto& h : inside_)
    if (h) Engine::current().destroy(h->gameObject());
  inside_.clear();
}

}  // namespace marevo
