// On the options screen: each time it opens, its sliders show the stored volumes (no change
// events) and the settings' other controls show the store.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Slider;

class SetOptionsSliders : public Behaviour<SetOptionsSliders> {
 public:
  Handle<Slider> sfxSlider, musicSlider;

  void onEnable() override;
};

}  // namespace marevo
