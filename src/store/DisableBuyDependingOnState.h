// A buy button that can be used only while no run is in progress.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;

class DisableBuyDependingOnState : public Behaviour<DisableBuyDependingOnState> {
 public:
  Handle<Button> buy;
  void onEnable() override;
};

}  // namespace marevo
