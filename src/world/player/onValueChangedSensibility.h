// The steering-sensitivity slider of the options panel: shows the stored value, stores every change.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Slider;

class onValueChangedSensibility : public Behaviour<onValueChangedSensibility> {
 public:
  Handle<Slider> slider;

  void onEnable() override;
  void start() override;
  void OnValueChanged();
};

}  // namespace marevo
