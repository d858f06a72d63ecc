// One camera at a time: the lab's or the game's.
#include "world/flocks/FlockLab.h"

#include "platform/engine/DeveloperMode.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"

namespace marevo {

void FlockLab::update() {
  if (DeveloperMode::enabled() && Input::getKeyDown(KeyCode::F)) Show(!showing);
}

void FlockLab::Show(bool show) {
  showing = show;
  if (Camera* c = labCamera.get()) c->gameObject().setActive(show);
  if (Camera* c = gameCamera.get()) c->setEnabled(!show);
  if (GameObject* s = sliders.get()) s->setActive(show);
}

}  // namespace marevo
