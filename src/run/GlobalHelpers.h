// The fog and ambient colour tweens: one of each runs at a time, so a new one kills the old.
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace marevo {

class GlobalHelpers {
 public:
  static inline Tween FogColor;
  static inline Tween AmbientColorTween;
  static inline Tween FogEndDistanceTween;

  static Tween TweenFogColor(Color end, float time, Ease ease);
  static Tween TweenAmbientColor(Color end, float time, Ease ease);
};

}  // namespace marevo
