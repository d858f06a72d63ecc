// Switch shows the store.
#include "frontend/CheckToggleValues.h"

#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace marevo {

// Copies one of two stored preferences into a switch, using the Toggle on its own object when none
// is assigned; only a stored 1 shows as on.
void CheckToggleValues::onEnable() {
  Toggle* t = toggle ? toggle.get() : gameObject().getComponent<Toggle>();
  if (!t) return;
  const int stored = notification ? PrefKeys::notifications.get() : PrefKeys::vibration.get();
  t->setIsOnWithoutNotify(stored == 1);
}

}  // namespace marevo
