// Reload key for development.
#include "world/player/PlayerInputManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"

namespace marevo {

void PlayerInputManager::update() {
  // The flag is tested first, so with developerMode off the key is not read and no scene is
  // loaded.
  if (developerMode && Input::getKeyDown(KeyCode::Return)) Engine::current().scenes().loadScene(0);
}

}  // namespace marevo
