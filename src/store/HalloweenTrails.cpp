// Pressing the way into the event's trails.
#include "store/HalloweenTrails.h"

#include "platform/ui/Button.h"
#include "store/StorePage.h"

namespace marevo {

void HalloweenTrails::HalloweenSkinsClick() {
  StorePage::pressInOrder({&halloweenBack, &skinsButton, &trailsButton, &eventTrailsSpecific}, "the event's trails");
}

}  // namespace marevo
