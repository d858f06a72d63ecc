// Slider value rules (clamp, whole numbers, notify) and pointer dragging.
#include "platform/ui/Slider.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

namespace {
// Keeps a value between two limits and shows it through the anchors of a fill and a handle. Code
// and pointer both end in set, which clamps, rounds if asked, and stops when nothing changed, so
// listeners hear only real changes. Pointer positions become a fraction of the slider's rectangle
// first, then a value between the limits.
bool rejectBad(float v, const char* what, const GameObject& g) {
  if (std::isfinite(v)) return false;
  spdlog::warn("[ui] slider {} of '{}' ignored: not a finite value", what, g.name());
  return true;
}
}  // namespace

void Slider::set(float v, bool notify) {
  if (rejectBad(v, "value", gameObject())) return;
  // The minimum may be set above the maximum, and std::clamp needs its bounds in order.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  // Rounding after the clamp cannot leave the range, because the limits are whole numbers too in
  // this mode.
  if (wholeNumbers_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  refreshVisuals();
  if (notify) onValueChanged_.invoke(value_);
}

void Slider::setMinValue(float v) {
  if (rejectBad(v, "minimum", gameObject())) return;
  minValue_ = wholeNumbers_ ? std::round(v) : v;
  set(value_, true);
  // Needed even when set returns early, because the fraction can move while the value stays: 5 in
  // 0 to 10 sits at 0.5, but at 0.75 once the minimum is -10.
  refreshVisuals();
}

void Slider::setMaxValue(float v) {
  if (rejectBad(v, "maximum", gameObject())) return;
  maxValue_ = wholeNumbers_ ? std::round(v) : v;
  set(value_, true);
  refreshVisuals();
}

void Slider::setWholeNumbers(bool value) {
  wholeNumbers_ = value;
  // The limits are rounded before the value, so that it is clamped to whole bounds.
  if (value) {
    minValue_ = std::round(minValue_);
    maxValue_ = std::round(maxValue_);
  }
  set(value_, true);
  refreshVisuals();
}

// Also works with swapped limits: value 7.5 from 10 down to 0 gives -2.5 / -10 = 0.25. Equal
// limits give 0, avoiding a division by zero.
float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  return math::clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::setNormalizedValue(float t) {
  if (rejectBad(t, "normalized value", gameObject())) return;
  set(math::lerp(minValue_, maxValue_, math::clamp01(t)), true);
}

void Slider::setDirection(SlideDirection d) {
  direction_ = d;
  refreshVisuals();
}

void Slider::setFillRect(RectTransform* rt) {
  fillRect_ = rt;
  refreshVisuals();
}

void Slider::setHandleRect(RectTransform* rt) {
  handleRect_ = rt;
  refreshVisuals();
}

// At a fraction of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The handle's two
// anchors coincide on the slide axis, so its length there comes from its size delta.
void Slider::refreshVisuals() {
  const int axis = slideAxis(direction_);
  const bool reversed = slideReversed(direction_);
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    lo[axis] = reversed ? 1 - t : 0;
    hi[axis] = reversed ? 1 : t;
    fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->setAnchors(lo, hi);
  }
}

void Slider::followPointer(const Vec2& canvasPoint) {
  const int axis = slideAxis(direction_);
  // Clamped so that dragging past an end holds the value at that limit.
  float t = math::clamp01(fractionInRect(canvasPoint)[axis]);
  if (slideReversed(direction_)) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::pointerDown(const Vec2& canvasPoint) {
  // Sets the pressed state before the value moves and listeners run.
  Selectable::pointerDown(canvasPoint);
  followPointer(canvasPoint);
}

void Slider::pointerDrag(const Vec2& canvasPoint) { followPointer(canvasPoint); }

}  // namespace marevo
