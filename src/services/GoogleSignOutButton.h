// The options' sign-in / sign-out control: signs the local player out, or in again (as the
// player last signed in on this device, else as this device's own player), and keeps its label
// in the current language.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Text;

class GoogleSignOutButton : public Behaviour<GoogleSignOutButton> {
 public:
  Handle<Text> playerLabel;  // who is signed in, shown next to the control (optional)

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  void Click();
  void UpdateButtonTextLanguage();
  void FinalUpdateButton();

  // The label for a sign-in state and a language index (English outside 0 to 6).
  static std::string label(bool signedIn, int language);

 private:
  int subscription_ = 0;
  bool isButton_ = false;
};

}  // namespace marevo
