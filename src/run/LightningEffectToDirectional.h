// A light flash driven by the scene's animation events: up to 8 and back in 0.4 s.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class Light;

class LightningEffectToDirectional : public Behaviour<LightningEffectToDirectional> {
 public:
  Handle<Light> light;
  float defaultIntensity = 1;

  void onEnable() override;
  void IntensityUp();
  void IntensityToDefault();
  void StopLightning();
  void StartLightning() {}

 private:
  void tweenIntensity(float end);
};

}  // namespace marevo
