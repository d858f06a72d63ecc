// Canvas registration with the interface system and the root canvas's full-canvas layout.
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

// Keeps a canvas listed with the interface system while it is enabled, and on awake stretches it
// if no ancestor holds a canvas. That test walks the parents at each call, so it follows
// reparenting.
bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (g->getComponent<Canvas>()) return false;
  return true;
}

Vec2 Canvas::referenceResolution() { return {InputState::kReferenceWidth, InputState::kReferenceHeight}; }

float Canvas::scaleFactor() { return Engine::current().input().canvasScale(); }

void Canvas::awake() {
  // The RectTransform must exist before the canvas attaches to it. A nested canvas keeps its own
  // layout.
  RectTransform& rt = RectTransform::ensure(gameObject());
  rt.attachPart(*this);
  if (isRootCanvas()) rt.stretch();
}

void Canvas::onEnable() { Engine::current().ui().addCanvas(*this); }

void Canvas::onDisable() { Engine::current().ui().removeCanvas(*this); }

}  // namespace marevo
