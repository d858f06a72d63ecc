// The level gate of the event's entry.
#include "run/event/CheckIfHalloweenAvailable.h"

#include "persistence/CloudVariables.h"
#include "platform/ui/Button.h"
#include "progression/LevelingSystem.h"

namespace marevo {

// Turns the stored XP into a level and compares it with kLevel, both on enable and whenever Check
// is called; without a LevelingSystem the level counts as 1, which keeps the button disabled and
// the note shown.
void CheckIfHalloweenAvailable::onEnable() { CheckIfStillAvailable(); }

void CheckIfHalloweenAvailable::Check() { CheckIfStillAvailable(); }

void CheckIfHalloweenAvailable::CheckIfStillAvailable() {
  const LevelingSystem* levels = levelingSystem.get();
  const int level = levels ? levels->returnUserLevel(static_cast<int>(CloudVariables::XP.get())) : 1;
  const bool open = level >= kLevel;
  if (Button* b = button.get()) b->setInteractable(open);
  if (GameObject* note = level5Req.get()) note->setActive(!open);
}

}  // namespace marevo
