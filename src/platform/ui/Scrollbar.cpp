// Scroll bar value rules and pointer dragging.
#include "platform/ui/Scrollbar.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

// Keeps a value in 0 to 1 and shows it by placing the handle's anchors along the slide axis. Code
// and pointer both end in set, which ignores unchanged values and redraws before it notifies. Size
// and direction changes redraw without notifying.
void Scrollbar::set(float v, bool notify) {
  if (!std::isfinite(v)) {
    spdlog::warn("[ui] scroll bar value of '{}' ignored: not a finite value", gameObject().name());
    return;
  }
  v = math::clamp01(v);
  if (v == value_) return;
  value_ = v;
  refreshVisuals();
  if (notify) onValueChanged_.invoke(value_);
}

void Scrollbar::setSize(float s) {
  if (!std::isfinite(s)) {
    spdlog::warn("[ui] scroll bar size of '{}' ignored: not a finite value", gameObject().name());
    return;
  }
  size_ = math::clamp01(s);
  refreshVisuals();
}

void Scrollbar::setDirection(SlideDirection d) {
  direction_ = d;
  refreshVisuals();
}

void Scrollbar::setHandleRect(RectTransform* rt) {
  handleRect_ = rt;
  refreshVisuals();
}

// The handle travels over the track it does not cover: value 0.25 with size 0.2 spans 0.2 to 0.4,
// or 0.6 to 0.8 when reversed. Anchors on the other axis are kept.
void Scrollbar::refreshVisuals() {
  RectTransform* handle = handleRect_.get();
  if (!handle) return;
  const int axis = slideAxis(direction_);
  float start = value_ * (1 - size_);
  if (slideReversed(direction_)) start = 1 - size_ - start;
  Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
  lo[axis] = start;
  hi[axis] = start + size_;
  handle->setAnchors(lo, hi);
}

// With size 0.2, a pointer at 0.3 gives (0.3 - 0.1) / 0.8 = 0.25. Points nearer an end than half a
// handle fall outside 0 to 1 and are clamped by set.
void Scrollbar::followPointer(const Vec2& canvasPoint) {
  const int axis = slideAxis(direction_);
  float t = fractionInRect(canvasPoint)[axis];
  if (slideReversed(direction_)) t = 1 - t;
  // The handle's centre follows the pointer; a full-size handle cannot move.
  setValue(size_ >= 1 ? 0 : (t - size_ * 0.5f) / (1 - size_));
}

void Scrollbar::pointerDown(const Vec2& canvasPoint) {
  // The base runs first, so the control is already pressed when value listeners are called.
  Selectable::pointerDown(canvasPoint);
  followPointer(canvasPoint);
}

void Scrollbar::pointerDrag(const Vec2& canvasPoint) { followPointer(canvasPoint); }

}  // namespace marevo
