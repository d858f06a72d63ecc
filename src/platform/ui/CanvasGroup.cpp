// Canvas group settings.
#include "platform/ui/CanvasGroup.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

// Stores a clamped group alpha and, on awake, attaches the group to the RectTransform already on
// its object.
void CanvasGroup::setAlpha(float value) {
  // Clamping cannot be relied on to remove NaN, so non-finite input keeps the old alpha; 1.5
  // becomes 1.
  if (!std::isfinite(value)) {
    spdlog::warn("[ui] canvas group alpha of '{}' ignored: not a finite value", gameObject().name());
    return;
  }
  alpha_ = math::clamp01(value);
}

void CanvasGroup::awake() {
  if (RectTransform* rt = getComponent<RectTransform>()) {
    rt->attachPart(*this);
  } else {
    spdlog::warn("[ui] canvas group on '{}' has no RectTransform and no effect; add one first", gameObject().name());
  }
}

}  // namespace marevo
