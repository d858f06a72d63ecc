// Reload trigger.
#include "frontend/Restart.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace marevo {

// Loads the active scene again by its build index, whichever collider enters; nothing is filtered
// here.
void Restart::onTriggerEnter(Collider&) {
  Engine& e = Engine::current();
  e.scenes().loadScene(e.activeScene().buildIndex());
}

}  // namespace marevo
