// Interface image settings.
#include "platform/ui/Image.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/GameObject.h"

namespace marevo {

// Clamps the shown share to 0 to 1, testing for NaN first because a clamp cannot be relied on to
// remove it.
void Image::setFillAmount(float value) {
  if (!std::isfinite(value)) {
    spdlog::warn("[ui] fill amount of '{}' ignored: not a finite value", gameObject().name());
    return;
  }
  fillAmount_ = math::clamp01(value);
}

}  // namespace marevo
