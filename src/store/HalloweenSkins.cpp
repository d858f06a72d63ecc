// Pressing the way into the event's fish.
#include "store/HalloweenSkins.h"

#include "platform/ui/Button.h"
#include "store/StorePage.h"

namespace marevo {

void HalloweenSkins::HalloweenSkinsClick() {
  StorePage::pressInOrder({&halloweenBack, &skinsButton, &skinsButton2, &skinsButtonHalloweenSpecific},
                          "the event's fish");
}

}  // namespace marevo
