// One named struct holds the values; setters check what a shader could not draw.
#include "platform/render/RenderSettings.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace marevo {

namespace {
// Keeps the process-wide fog and ambient values beside a counter that tells readers something was
// written. Getters return copies, and setters store a value and then raise the counter. Distances
// and density pass a shared check first, and a refused value changes neither the setting nor the
// counter.
struct Values {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  float fogDensity = 0.01f;
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};
// The counter sits outside Values so that a reset can replace all the values at once without
// rewinding it.
struct State {
  Values values;
  std::uint64_t version = 0;
};
State& state() {
  // Built on first use, so the settings are ready even when another file's static initialiser asks
  // for them.
  static State s;
  return s;
}
Values& values() { return state().values; }
void changed() { ++state().version; }

// Zero passes; negatives, NaN and infinity do not. The kept value is only for the log, and the
// caller must return on false to leave the setting as it was.
bool checkDistance(const char* what, float d, float kept) {
  if (std::isfinite(d) && d >= 0) return true;
  spdlog::warn("[render] fog {} must be 0 or more (got {}); kept {}", what, d, kept);
  return false;
}
}  // namespace

bool RenderSettings::fog() { return values().fog; }
void RenderSettings::setFog(bool on) {
  values().fog = on;
  // Counts writes, not differences: setting the same value again still raises the version.
  changed();
}
FogMode RenderSettings::fogMode() { return values().fogMode; }
void RenderSettings::setFogMode(FogMode mode) {
  values().fogMode = mode;
  changed();
}
Color RenderSettings::fogColor() { return values().fogColor; }
void RenderSettings::setFogColor(const Color& c) {
  values().fogColor = c;
  changed();
}
float RenderSettings::fogStartDistance() { return values().fogStart; }
void RenderSettings::setFogStartDistance(float d) {
  if (!checkDistance("start distance", d, values().fogStart)) return;
  values().fogStart = d;
  changed();
}
float RenderSettings::fogEndDistance() { return values().fogEnd; }
void RenderSettings::setFogEndDistance(float d) {
  if (!checkDistance("end distance", d, values().fogEnd)) return;
  values().fogEnd = d;
  changed();
}
float RenderSettings::fogDensity() { return values().fogDensity; }
void RenderSettings::setFogDensity(float d) {
  if (!checkDistance("density", d, values().fogDensity)) return;
  values().fogDensity = d;
  changed();
}
Color RenderSettings::ambientLight() { return values().ambient; }
void RenderSettings::setAmbientLight(const Color& c) {
  values().ambient = c;
  changed();
}

std::uint64_t RenderSettings::version() { return state().version; }

void RenderSettings::resetToDefaults() {
  // Assigns only the values, and changed() then moves the version on from its present count.
  values() = Values{};
  changed();
}

}  // namespace marevo
