// On a store model: when enabled, the model gets the not-owned (ghost) look unless the player owns
// its skin.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class FishButton;

class CheckIfHasSkin : public Behaviour<CheckIfHasSkin> {
 public:
  Handle<FishButton> fish;
  void onEnable() override;
};

}  // namespace marevo
