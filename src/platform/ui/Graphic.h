// Base of everything the interface draws: colour (its alpha included), raycast target, and the tint
// a control puts on it (pressed, disabled).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class RectTransform;

// A graphic that is a raycast target catches presses over its rectangle, even when fully transparent
// (that is how blockers work). The drawn colour is color() * tint(), with alpha times the canvas
// groups' alpha.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& c);
  float alpha() const { return color_.a; }
  void setAlpha(float a);
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }
  // Written by controls; not part of what the scene authors.
  const Color& tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }
  Color tintedColor() const;

  RectTransform* rectTransform() const;
  // Registers with the element's RectTransform; a subclass that wakes must call this.
  void awake() override;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Color tint_ = Color::white();
};

}  // namespace marevo
