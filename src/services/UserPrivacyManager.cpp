// Switching analytics by the stored consent.
#include "services/UserPrivacyManager.h"

#include <spdlog/spdlog.h>

#include "persistence/PreferenceKeys.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace marevo {

// Keeps the analytics switch and the stored choice in step: RunAllAnalytics and UserOptedOut each
// set both. start applies the stored choice again, and toggle changes reach the same two methods
// through ToggleValueChanged. UserConsentForOptions only reads the choice back into its toggle.
void UserPrivacyManager::start() {
  if (!PrefKeys::playerOptedIn.exists()) return;  // no choice yet: nothing starts
  if (PrefKeys::playerOptedIn.get() == 1) {
    RunAllAnalytics();
  } else {
    UserOptedOut();
  }
}

void UserPrivacyManager::RunAllAnalytics() {
  if (Analytics* a = Analytics::current()) a->setEnabled(true);
  // Stored even when there is no analytics service, so start can apply it another time.
  PrefKeys::playerOptedIn.set(1);
}

void UserPrivacyManager::UserOptedOut() {
  if (Analytics* a = Analytics::current()) a->setEnabled(false);
  PrefKeys::playerOptedIn.set(0);
}

void UserPrivacyManager::UserOptedIn() {
  // A stored 1 is left alone; absent or 0 switches analytics on.
  if (!PrefKeys::playerOptedIn.exists() || PrefKeys::playerOptedIn.get() == 0) RunAllAnalytics();
}

void UserPrivacyManager::ToggleValueChanged(Toggle& changed) {
  if (changed.isOn()) {
    UserOptedIn();
  } else {
    UserOptedOut();
  }
}

void UserPrivacyManager::CheckUserChoice() {
  if (Toggle* t = toggle.get()) ToggleValueChanged(*t);
}

void UserConsentForOptions::onEnable() {
  Toggle* t = toggle.get();
  // Set without notifying, so showing the stored choice does not count as the player changing it.
  // With no choice stored the toggle stays as it was.
  if (t && PrefKeys::playerOptedIn.exists()) t->setIsOnWithoutNotify(PrefKeys::playerOptedIn.get() == 1);
}

}  // namespace marevo
