// Follows the quality level by version, so the values are copied only when something changed.
#include "platform/render/CameraEffects.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/render/QualitySettings.h"

namespace marevo {

// Holds a camera's post effect values and refreshes them from the current quality level on enable
// and in each late update. Turning following on copies at once, even if the level is unchanged;
// turning it off leaves the last values in place.
void CameraEffects::setFollowQuality(bool v) {
  followQuality_ = v;
  if (v) applyQuality();
}

// While following, a value set here lasts only until the quality version next changes, when
// applyQuality() overwrites it.
void CameraEffects::setAntiAliasing(int samples) {
  if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
    spdlog::warn("[render] anti-aliasing takes 0, 2, 4 or 8 samples (got {}); kept {}", samples, antiAliasing_);
    return;
  }
  antiAliasing_ = samples;
}

void CameraEffects::setBloomIntensity(float intensity) {
  if (!std::isfinite(intensity) || intensity < 0) {
    spdlog::warn("[render] bloom intensity must be 0 or more (got {}); kept {}", intensity, bloomIntensity_);
    return;
  }
  bloomIntensity_ = intensity;
}

void CameraEffects::applyQuality() {
  const QualityLevel& q = QualitySettings::current();
  antiAliasing_ = q.antiAliasing;
  bloom_ = q.bloom;
  bloomIntensity_ = q.bloomIntensity;
  contrastStretch_ = q.contrastStretch;
  // Remembering the version lets refresh() skip the copy until it differs again.
  seenVersion_ = QualitySettings::version();
}

void CameraEffects::refresh() {
  if (followQuality_ && seenVersion_ != QualitySettings::version()) applyQuality();
}

void CameraEffects::onEnable() { refresh(); }

void CameraEffects::lateUpdate() { refresh(); }

}  // namespace marevo
