// Fog and ambient live in the render settings, so their tweens are tagged with these two keys.
#include "run/GlobalHelpers.h"

#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"

namespace marevo {

namespace {
const char kFogKey = 0;
const char kAmbientKey = 0;
}  // namespace

Tween GlobalHelpers::TweenFogColor(Color end, float time, Ease ease) {
  FogColor.kill();
  FogColor = Tweens::to([] { return RenderSettings::fogColor(); },
                        [](const Color& c) { RenderSettings::setFogColor(c); }, end, time)
                 .setEase(ease)
                 .setTarget(&kFogKey);
  return FogColor;
}

Tween GlobalHelpers::TweenAmbientColor(Color end, float time, Ease ease) {
  AmbientColorTween.kill();
  AmbientColorTween = Tweens::to([] { return RenderSettings::ambientLight(); },
                                 [](const Color& c) { RenderSettings::setAmbientLight(c); }, end, time)
                          .setEase(ease)
                          .setTarget(&kAmbientKey);
  return AmbientColorTween;
}

}  // namespace marevo
