// Base of the interface controls: interactable flag, colour tint of a target graphic, and the
// pointer events the interface system routes to them.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace marevo {

class Graphic;
class RectTransform;

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool value);
  // The control takes presses: its own flag, enabled on an active object, and every canvas group
  // above lets it.
  bool isInteractable() const;

  // The graphic tinted by the control's state; the graphic on the same object when unset.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);
  const Color& normalColor() const { return normalColor_; }
  const Color& pressedColor() const { return pressedColor_; }
  const Color& disabledColor() const { return disabledColor_; }
  void setNormalColor(const Color& c) { normalColor_ = c; }
  void setPressedColor(const Color& c) { pressedColor_ = c; }
  void setDisabledColor(const Color& c) { disabledColor_ = c; }
  bool isPressed() const { return pressed_; }
  // Disabled colour when it cannot be used, pressed colour while held, normal colour otherwise.
  Color stateColor(bool groupsAllow) const;
  // Puts the state colour on the target graphic.
  void refreshTint();
  // With the graphic of the control's own object given (the interface system's layout pass).
  void refreshTint(Graphic* ownGraphic, bool groupsAllow);

  // ---- events routed by the interface system (canvas coordinates) ----
  virtual void pointerDown(const Vec2& canvasPoint);
  virtual void pointerDrag(const Vec2& canvasPoint) { (void)canvasPoint; }
  virtual void pointerUp();
  // A routed click: pressed and released over this control while it was interactable.
  virtual void click() {}

  // Registers with the element's RectTransform; a subclass that wakes must call this.
  void awake() override;
  void onDisable() override;

 protected:
  RectTransform* rectTransform() const;
  bool groupsAllowInteraction() const;
  // Where a canvas point falls in the control's rectangle: (0,0) lower left, (1,1) upper right.
  Vec2 fractionInRect(const Vec2& canvasPoint) const;

 private:
  bool interactable_ = true;
  Handle<Graphic> targetGraphic_;
  Color normalColor_ = Color::white();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool pressed_ = false;
};

}  // namespace marevo
