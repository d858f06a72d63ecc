// The player's consent to usage analytics ("playerOptedIn": absent = no choice yet, 1 = allowed,
// 0 = refused), applied at every start: nothing is recorded until the player allows it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Toggle;

class UserPrivacyManager : public Behaviour<UserPrivacyManager> {
 public:
  Handle<Toggle> toggle;         // the consent panel's
  Handle<Toggle> optionsToggle;  // the options screen's

  void start() override;
  void RunAllAnalytics();
  void UserOptedIn();
  void UserOptedOut();
  void ToggleValueChanged(Toggle& changed);
  void CheckUserChoice();
};

// On the options screen's consent toggle: shows the stored choice each time it is shown.
class UserConsentForOptions : public Behaviour<UserConsentForOptions> {
 public:
  Handle<Toggle> toggle;
  void onEnable() override;
};

}  // namespace marevo
