// A slider: a value between a minimum and a maximum, set by code or by dragging across the slider's
// rectangle; the fill and handle rectangles follow the value.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UiEvent.h"

namespace marevo {

class RectTransform;

// Setting min or max re-clamps the value (and notifies if it moved). With whole numbers on, values
// round to the nearest integer.
class Slider : public Behaviour<Slider, Selectable> {
 public:
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool value);
  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t);
  SlideDirection direction() const { return direction_; }
  void setDirection(SlideDirection d);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  // Rectangles that show the value: the fill spans from the start to the value, the handle sits on it.
  RectTransform* fillRect() const { return fillRect_.get(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setFillRect(RectTransform* rt);
  void setHandleRect(RectTransform* rt);

  void pointerDown(const Vec2& canvasPoint) override;
  void pointerDrag(const Vec2& canvasPoint) override;

 private:
  void set(float v, bool notify);
  void followPointer(const Vec2& canvasPoint);
  void refreshVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  UiEvent<float> onValueChanged_;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
};

}  // namespace marevo
