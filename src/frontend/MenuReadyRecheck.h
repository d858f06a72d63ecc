// On the main menu: the first frame the menu is up, the clock starts its 5-s re-check of the
// daily timers (once for the whole application).
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class MenuReadyRecheck : public Behaviour<MenuReadyRecheck> {
 public:
  void update() override;
};

}  // namespace marevo
