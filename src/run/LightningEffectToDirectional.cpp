// A light flash driven by the scene's animation events.
#include "run/LightningEffectToDirectional.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"
#include "platform/tween/Tweens.h"

namespace marevo {

void LightningEffectToDirectional::onEnable() {
  light = Handle<Light>(getComponent<Light>());
  if (Light* l = light.get()) defaultIntensity = l->intensity();
}

// The flash tweens belong to the light, so a new one kills the last.
void LightningEffectToDirectional::tweenIntensity(float end) {
  Light* l = light.get();
  if (!l) return;
  Tweens::kill(l);
  Tweens::to(
      *l, [l] { return l->intensity(); }, [l](float v) { l->setIntensity(v); }, end, 0.4f);
}

void LightningEffectToDirectional::IntensityUp() {
  spdlog::debug("[atmosphere] flash on frame {}", Time::frameCount());
  tweenIntensity(8);
}
void LightningEffectToDirectional::IntensityToDefault() { tweenIntensity(defaultIntensity); }

void LightningEffectToDirectional::StopLightning() {
  cancelInvoke();
  IntensityToDefault();
}

}  // namespace marevo
