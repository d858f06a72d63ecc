// A pair of consent switches that gate an accept button (enabled only while both are on), with an
// optional warning shown when the switch goes on.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;
class GameObject;
class Toggle;

class ToggleSwapBackground : public Behaviour<ToggleSwapBackground> {
 public:
  Handle<GameObject> batterySaverWarning;
  Handle<Toggle> toggle, otherToggle;

  void backgroundTogChange();
  void changeIacceptButton(Button& acceptB);
};

}  // namespace marevo
