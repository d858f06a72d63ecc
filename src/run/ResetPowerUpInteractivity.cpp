// Shows the starting panel's buttons again.
#include "run/ResetPowerUpInteractivity.h"

#include "persistence/CloudVariables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace marevo {

// Shows all three buttons on each opening, then takes the head start away again if the best score
// is too low.
void ResetPowerUpInteractivity::onEnable() {
  for (const Handle<Button>* b : {&magnet, &headstart, &shield})
    if (Button* button = b->get()) button->gameObject().setActive(true);
  // Must follow the loop, which has just shown this button.
  if (Button* h = headstart.get(); h && CloudVariables::HighScore.get() < headstartFromBest)
    h->gameObject().setActive(false);
}

}  // namespace marevo
