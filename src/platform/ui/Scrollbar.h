// A scroll bar: a value in [0, 1] and a handle size in [0, 1]; dragging centres the handle on the
// pointer.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UiEvent.h"

namespace marevo {

class RectTransform;

class Scrollbar : public Behaviour<Scrollbar, Selectable> {
 public:
  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // Share of the track the handle covers.
  float size() const { return size_; }
  void setSize(float s);
  SlideDirection direction() const { return direction_; }
  void setDirection(SlideDirection d);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* rt);

  void pointerDown(const Vec2& canvasPoint) override;
  void pointerDrag(const Vec2& canvasPoint) override;

 private:
  void set(float v, bool notify);
  void followPointer(const Vec2& canvasPoint);
  void refreshVisuals();

  float value_ = 0;
  float size_ = 0.2f;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  UiEvent<float> onValueChanged_;
  Handle<RectTransform> handleRect_;
};

}  // namespace marevo
