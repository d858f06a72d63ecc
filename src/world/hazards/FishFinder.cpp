// The fish is the registered player controller's object; before one registers (previews, small
// scenes) the outermost active "Player"-tagged object stands in.
#include "world/hazards/FishFinder.h"

#include "platform/engine/Engine.h"
#include "world/player/PlayerController.h"

namespace marevo {

GameObject* FishFinder::fish() {
  if (PlayerController* pc = PlayerController::playerController.get()) return &pc->gameObject();
  GameObject* g = Engine::current().findWithTag("Player");
  while (g && g->parent() && g->parent()->compareTag("Player")) g = g->parent();
  return g;
}

}  // namespace marevo
