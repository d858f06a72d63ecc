// An attention effect on the menu's wheel entry: it shows while a free spin is waiting and the
// wheel timer's countdown is not on screen.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CheckIfHasSpinEffect : public Behaviour<CheckIfHasSpinEffect> {
 public:
  Handle<GameObject> spinEffect;

  void onEnable() override { SpinEffect(); }
  void SpinEffect();
};

}  // namespace marevo
