// The scene's atmosphere: fog (on/off, colour, linear start/end or exponential density) and the
// ambient light colour. Process-wide values the world shader reads every frame.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace marevo {

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static bool fog();
  static void setFog(bool on);
  static FogMode fogMode();
  static void setFogMode(FogMode mode);
  static Color fogColor();
  static void setFogColor(const Color& c);
  static float fogStartDistance();
  static void setFogStartDistance(float d);  // 0 or more
  static float fogEndDistance();
  static void setFogEndDistance(float d);  // 0 or more
  static float fogDensity();
  static void setFogDensity(float d);  // 0 or more
  static Color ambientLight();
  static void setAmbientLight(const Color& c);

  // Bumped on every change.
  static std::uint64_t version();
  // Back to the defaults: fog off, linear from 0 to 300, grey fog, dim grey ambient.
  static void resetToDefaults();
};

}  // namespace marevo
