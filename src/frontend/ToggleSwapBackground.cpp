// Consent switches.
#include "frontend/ToggleSwapBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace marevo {

// Shows the warning when the switch is on, without hiding it again when it goes off, and sets the
// accept button from both switches.
void ToggleSwapBackground::backgroundTogChange() {
  Toggle* t = toggle.get();
  if (t && t->isOn())
    if (GameObject* warning = batterySaverWarning.get()) warning->setActive(true);
}

// The own switch being off is enough to disable the button; enabling needs both on, and with just
// the other one off the button keeps its state.
void ToggleSwapBackground::changeIacceptButton(Button& acceptB) {
  Toggle* own = toggle.get();
  if (!own || !own->isOn()) {
    acceptB.setInteractable(false);
    return;
  }
  Toggle* other = otherToggle.get();
  if (other && other->isOn()) acceptB.setInteractable(true);
}

}  // namespace marevo
