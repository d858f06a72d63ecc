// The back key (Escape) on a screen: toggles its quit pop-up when it has one, otherwise presses
// its back button when that can be pressed.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;
class GameObject;

class GoBackAndroid : public Behaviour<GoBackAndroid> {
 public:
  Handle<GameObject> quitPopup;
  Handle<Button> backMenuButton;

  void update() override;
};

}  // namespace marevo
