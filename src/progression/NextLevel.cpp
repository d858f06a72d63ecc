/*
 * Switches one object off and another on at a trigger contact.
 */
#include "progression/NextLevel.h"

namespace marevo {

void NextLevel::onTriggerEnter(Collider&) {
  if (before) before->setActive(false);
  if (after) after->setActive(true);
}

}  // namespace marevo
