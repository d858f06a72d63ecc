// The event's shortcut to its fish: leaves the event menu and opens the store on the fish page
// at the event tab, by pressing those buttons in that order.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;

class HalloweenSkins : public Behaviour<HalloweenSkins> {
 public:
  Handle<Button> halloweenBack;                 // the event menu's back button (none from the main menu)
  Handle<Button> skinsButton;                   // the menu's store entry
  Handle<Button> skinsButton2;                  // the store's fish tab
  Handle<Button> skinsButtonHalloweenSpecific;  // the fish page's event tab

  void HalloweenSkinsClick();
};

}  // namespace marevo
