// New-things marker.
#include "frontend/NewThingsEffect.h"

#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Turns the linked effect on unless the stored whatsNew value is 1, reading it again at each
// enable.
void NewThingsEffect::onEnable() {
  if (GameObject* e = effect.get()) e->setActive(PrefKeys::whatsNew.get() != 1);
}

}  // namespace marevo
