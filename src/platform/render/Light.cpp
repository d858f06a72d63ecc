// Light values and registry membership.
#include "platform/render/Light.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Checks and stores light values, and keeps the light in its engine's render registry while
// enabled. Refused values log a warning and leave the old one; an intensity of 0 is accepted.
void Light::setIntensity(float i) {
  if (!std::isfinite(i) || i < 0) {
    spdlog::warn("[render] light intensity must be 0 or more (got {}); kept {}", i, intensity_);
    return;
  }
  intensity_ = i;
}

// Unlike intensity, 0 is refused here, as are NaN and infinity.
void Light::setRange(float r) {
  if (!std::isfinite(r) || r <= 0) {
    spdlog::warn("[render] light range must be above 0 (got {}); kept {}", r, range_);
    return;
  }
  range_ = r;
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::onEnable() { RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_); }

void Light::onDisable() { RenderRegistry::leave(entry_); }

}  // namespace marevo
