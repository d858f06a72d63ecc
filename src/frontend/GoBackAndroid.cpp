// Back key.
#include "frontend/GoBackAndroid.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"

namespace marevo {

void GoBackAndroid::update() {
  if (!Input::backKeyDown()) return;
  if (GameObject* popup = quitPopup.get()) {
    popup->setActive(!popup->activeSelf());
    return;
  }
  Button* back = backMenuButton.get();
  if (back && back->isInteractable()) back->invokeClick();
}

}  // namespace marevo
