// The event's shortcut to its trails: leaves the event menu and opens the store on the trails
// page at the event tab, by pressing those buttons in that order.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;

class HalloweenTrails : public Behaviour<HalloweenTrails> {
 public:
  Handle<Button> halloweenBack;        // the event menu's back button (none from the main menu)
  Handle<Button> skinsButton;          // the menu's store entry
  Handle<Button> trailsButton;         // the store's trails tab
  Handle<Button> eventTrailsSpecific;  // the trails page's event tab

  void HalloweenSkinsClick();
};

}  // namespace marevo
