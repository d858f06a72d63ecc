/*
 * On a key press, hides the view being left, then shows the next one in a cycle that includes
 * none.
 */
#include "world/cameras/DevCameraSwitch.h"

#include "platform/input/Input.h"

namespace marevo {

void DevCameraSwitch::update() {
  if (developerMode && Input::getKeyDown(KeyCode::C)) next();
}

void DevCameraSwitch::next() {
  if (current_ >= 0)
    if (GameObject* v = views[static_cast<size_t>(current_)].get()) v->setActive(false);
  // With two views the index runs -1, 0, 1, -1; with no views it stays -1.
  current_ = current_ + 1 >= static_cast<int>(views.size()) ? -1 : current_ + 1;
  if (current_ >= 0)
    if (GameObject* v = views[static_cast<size_t>(current_)].get()) v->setActive(true);
}

}  // namespace marevo
