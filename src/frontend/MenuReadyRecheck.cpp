// Starts the clock's re-check when the menu is first shown.
#include "frontend/MenuReadyRecheck.h"

#include "persistence/TimeManager.h"

namespace marevo {

void MenuReadyRecheck::update() {
  TimeManager* clock = TimeManager::sharedInstance.get();
  if (!clock) return;
  clock->startRechecks();
  setEnabled(false);
}

}  // namespace marevo
