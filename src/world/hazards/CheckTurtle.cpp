// The turtle-skin highlight.
#include "world/hazards/CheckTurtle.h"

#include "persistence/PreferenceKeys.h"

namespace marevo {

void CheckTurtle::onEnable() {
  if (GameObject* e = effect.get()) e->setActive(PrefKeys::turtleSkinChecked.get() != 1);
}

}  // namespace marevo
