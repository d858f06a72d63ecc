// Spawning the entity flock.
#include "world/flocks/App.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "world/flocks/Entity.h"

namespace marevo {

// Publishes itself in the static instance handle, then copies the entity template until the flock
// is full, giving every copy a random facing and its own number. The entities later read the flock
// list and the steering weights through that handle.
void App::start() {
  instance = *this;
  InstantiateFlock();
}

void App::InstantiateFlock() {
  const GameObject* tpl = entityTemplate.get();
  if (!tpl) {
    spdlog::warn("[flocks] '{}' has no entity template; no flock made", gameObject().name());
    return;
  }
  for (int n = 0; n < mNumberOfEntities; ++n) {
    const Quat facing = math::euler({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
    GameObject& copy = Engine::current().instantiate(*tpl, transform().position(), facing);
    Entity* e = copy.getComponent<Entity>();
    if (!e) {
      spdlog::warn("[flocks] the entity template '{}' carries no Entity", tpl->name());
      Engine::current().destroy(copy);
      return;
    }
    // An entity skips its own number when it looks for neighbours, so no two copies may share one.
    e->SetID(n);
    copy.setActive(true);  // the template itself may be kept inactive
    mTheFlock.emplace_back(*e);
  }
}

}  // namespace marevo
