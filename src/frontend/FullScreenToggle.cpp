// Full-screen switch.
#include "frontend/FullScreenToggle.h"

#include "platform/device/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace marevo {

// Passes the player's flips to the screen, while onEnable and update copy the screen's real state
// back silently, so that copying never raises another request.
void FullScreenToggle::start() {
  if (Toggle* t = toggle.get()) t->onValueChanged().addListener([](bool on) { Screen::setFullScreen(on); });
}

void FullScreenToggle::onEnable() {
  if (Toggle* t = toggle.get()) t->setIsOnWithoutNotify(Screen::fullScreen());
}

void FullScreenToggle::update() {
  // F11 while the options are open.
  Toggle* t = toggle.get();
  // Written only on a mismatch, which covers changes made elsewhere.
  if (t && t->isOn() != Screen::fullScreen()) t->setIsOnWithoutNotify(Screen::fullScreen());
}

}  // namespace marevo
