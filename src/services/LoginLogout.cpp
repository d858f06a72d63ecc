// The sign-in state label and its half-second refresh.
#include "services/LoginLogout.h"

#include "platform/services/GamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace marevo {

void LoginLogout::onEnable() { ChangeLoginLogout(); }

void LoginLogout::setLabel(const std::string& label) {
  if (Text* t = text.get()) t->setText(label);
}

void LoginLogout::ChangeLoginLogout() {
  GamesService* games = GamesService::current();
  const bool in = games && games->authenticated();
  setLabel(in ? "Logout" : "Login");
  if (Button* b = button.get()) {
    // This method re-arms itself below, so without the clearing one more listener would pile up on
    // each pass. Listeners added to this button elsewhere are dropped too.
    b->onClick().removeAllListeners();
    if (in) {
      Handle<LoginLogout> self(*this);
      // A click only changes the label at once; the next refresh sets it again from the real
      // sign-in state.
      b->onClick().addListener([self] {
        if (LoginLogout* me = self.get()) me->setLabel("Login");
      });
    }
  }
  invoke("ChangeLoginLogout", 0.5f, &LoginLogout::ChangeLoginLogout);
}

}  // namespace marevo
