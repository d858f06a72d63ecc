// Back key.
#include "frontend/GoBackAndroid.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiSystem.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"

namespace marevo {

void GoBackAndroid::update() {
  if (!Input::backKeyDown()) return;
  // Only the screen in front answers: a pop-up over a menu closes alone, and the menu's quit
  // question answers for itself while it is up.
  UiSystem& ui = Engine::current().ui();
  if (GameObject* front = ui.frontScreen()) {
    const bool mine = front == &UiSystem::screenOf(gameObject()) ||
                      (quitPopup && front == &UiSystem::screenOf(*quitPopup.get()));
    if (!mine) return;
  }
  if (GameObject* popup = quitPopup.get()) {
    popup->setActive(!popup->activeSelf());
    return;
  }
  Button* back = backMenuButton.get();
  if (back && back->isInteractable()) back->invokeClick();
}

}  // namespace marevo
