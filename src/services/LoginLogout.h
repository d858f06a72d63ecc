// A label on a button that follows the sign-in state: "Logout" while the local user is
// authenticated, else "Login", refreshed when enabled and every half second after.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;
class Text;

class LoginLogout : public Behaviour<LoginLogout> {
 public:
  Handle<Text> text;
  Handle<Button> button;

  void onEnable() override;
  void ChangeLoginLogout();
  void setLabel(const std::string& label);
};

}  // namespace marevo
