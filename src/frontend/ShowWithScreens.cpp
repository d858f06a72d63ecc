// Following the screens.
#include "frontend/ShowWithScreens.h"

namespace marevo {

// Switches the targets on if at least one screen is active in the hierarchy, otherwise off,
// touching just those that differ.
void ShowWithScreens::lateUpdate() {
  bool up = false;
  for (const auto& s : screens)
    if (GameObject* g = s.get(); g && g->activeInHierarchy()) up = true;
  for (const auto& t : targets)
    if (GameObject* g = t.get(); g && g->activeSelf() != up) g->setActive(up);
}

}  // namespace marevo
