// Interactable state and colour tint shared by the interface controls.
#include "platform/ui/Selectable.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

// Holds the state the controls share and turns it into a tint on one graphic. Changes to the
// interactable flag, the press or the target graphic end in refreshTint; the colour setters only
// store, so a new colour shows at the next refresh. Derived controls use fractionInRect to turn a
// pointer position into a value.
void Selectable::setInteractable(bool value) {
  interactable_ = value;
  if (!value) pressed_ = false;
  refreshTint();
}

// Walks from the control's own object to the root; one enabled group that is not interactable is
// enough to refuse, and disabled groups are skipped.
bool Selectable::groupsAllowInteraction() const {
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    for (const auto& c : g->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group && group->enabled() && !group->interactable()) return false;
    }
  }
  return true;
}

bool Selectable::isInteractable() const { return interactable_ && isActiveAndEnabled() && groupsAllowInteraction(); }

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  refreshTint();
}

// The disabled colour outranks the pressed one. The component's own enabled state is not consulted
// here, unlike in isInteractable.
Color Selectable::stateColor(bool groupsAllow) const {
  if (!interactable_ || !groupsAllow) return disabledColor_;
  return pressed_ ? pressedColor_ : normalColor_;
}

// Takes the graphic and the group result from the caller, which spares a lookup and a walk up the
// parents. An explicit target still wins over ownGraphic.
void Selectable::refreshTint(Graphic* ownGraphic, bool groupsAllow) {
  Graphic* g = targetGraphic_.get();
  if (!g) g = ownGraphic;
  if (g) g->setTint(stateColor(groupsAllow));
}

void Selectable::refreshTint() { refreshTint(targetGraphic(), groupsAllowInteraction()); }

void Selectable::awake() {
  if (RectTransform* rt = rectTransform()) {
    rt->attachPart(*this);
  } else {
    spdlog::warn("[ui] control on '{}' has no RectTransform, so it cannot be pressed; add one first",
                 gameObject().name());
  }
}

void Selectable::pointerDown(const Vec2&) {
  pressed_ = true;
  refreshTint();
}

void Selectable::pointerUp() {
  pressed_ = false;
  refreshTint();
}

void Selectable::onDisable() {
  pressed_ = false;
  refreshTint();
}

RectTransform* Selectable::rectTransform() const { return getComponent<RectTransform>(); }

// Not clamped: a point outside gives values below 0 or above 1. In a rectangle from -100 to 100, a
// local x of 50 gives 0.75.
Vec2 Selectable::fractionInRect(const Vec2& canvasPoint) const {
  RectTransform* rt = rectTransform();
  if (!rt) return {0, 0};
  const Vec2 local = rt->canvasToLocal(canvasPoint);
  const UiRect r = rt->localRect();
  // A side of zero length is divided by 1 instead, which keeps the result finite.
  const Vec2 size(r.size.x != 0 ? r.size.x : 1, r.size.y != 0 ? r.size.y : 1);
  return (local - r.min) / size;
}

}  // namespace marevo
