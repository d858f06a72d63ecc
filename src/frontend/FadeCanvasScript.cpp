// Self-closing panel.
#include "frontend/FadeCanvasScript.h"

#include "platform/engine/GameObject.h"

namespace marevo {

// Hides its object after a delay; cancelling a pending close first gives each showing the full
// time.
void FadeCanvasScript::onEnable() {
  cancelInvoke("TurnOff");
  invoke("TurnOff", kShownFor, &FadeCanvasScript::TurnOff);
}

void FadeCanvasScript::TurnOff() { gameObject().setActive(false); }

}  // namespace marevo
