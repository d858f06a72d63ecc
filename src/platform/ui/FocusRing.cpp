// Focus moves by geometry, not by a hand-kept order: the nearest control in the direction
// pressed, its distance across the direction counting double, so rows and columns read naturally.
#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

Selectable* FocusRing::focused() const { return focused_.get(); }
bool FocusRing::visible() const { return visible_ && focused_.get(); }

Vec2 FocusRing::centreOf(const Selectable& s) {
  const auto* rt = s.gameObject().getComponent<RectTransform>();
  return rt ? rt->canvasRectSynced().center() : Vec2(0);
}

std::vector<Selectable*> FocusRing::candidates(UiSystem& ui) const {
  std::vector<Selectable*> out;
  // Only the screen in front: a panel over the menu keeps the focus to itself.
  GameObject* front = ui.frontScreen();
  for (const UiSystem::DrawItem& item : ui.drawList()) {
    if (!item.raycastable || !item.graphic) continue;
    Selectable* s = UiSystem::controlOf(&item.graphic->gameObject());
    if (!s || !s->isInteractable() || std::find(out.begin(), out.end(), s) != out.end()) continue;
    const auto* rt = s->gameObject().getComponent<RectTransform>();
    if (!rt) continue;
    const UiRect r = rt->canvasRectSynced();
    // On the canvas and the first thing a finger at its centre would reach.
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > 1080 || c.y > 1920 || r.size.x <= 0 || r.size.y <= 0) continue;
    if (UiSystem::controlOf(ui.raycast(c) ? &ui.raycast(c)->gameObject() : nullptr) != s) continue;
    if (&UiSystem::screenOf(s->gameObject()) != front) continue;
    out.push_back(s);
  }
  std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
    const Vec2 ca = centreOf(*a), cb = centreOf(*b);
    if (std::abs(ca.y - cb.y) > 20) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return out;
}

bool FocusRing::move(UiSystem& ui, const Vec2& direction) {
  const std::vector<Selectable*> all = candidates(ui);
  Selectable* from = focused_.get();
  if (!from) return false;
  const Vec2 origin = centreOf(*from);
  const Vec2 d = glm::normalize(direction);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : all) {
    if (s == from) continue;
    const Vec2 offset = centreOf(*s) - origin;
    const float along = glm::dot(offset, d);
    if (along <= 1) continue;
    const float across = std::abs(offset.x * d.y - offset.y * d.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (!best) return false;
  focused_ = *best;
  return true;
}

bool FocusRing::press(UiSystem& ui) {
  Selectable* s = focused_.get();
  if (!s) return false;
  // A press in the middle of a slider would jump it there; sliders move with Left and Right.
  if (dynamic_cast<Slider*>(s)) return false;
  const Vec2 at = centreOf(*s);
  ui.pointerDown(kFocusFingerId, at);
  return ui.pointerUp(kFocusFingerId, at).clicked;
}

void FocusRing::update(UiSystem& ui) {
  Engine& engine = Engine::current();
  const InputState& in = engine.input();
  // A finger or the mouse takes over: the ring goes until the keys are used again.
  for (int i = 0; i < in.touchCount(); ++i)
    if (in.touch(i).phase == TouchPhase::Began) visible_ = false;
  if (engine.frameCount() <= heldThrough_) {
    visible_ = false;
    return;
  }
  Vec2 nav{0, 0};
  if (in.keyDown(KeyCode::ArrowLeft) || in.gamepadButtonDown(GamepadButton::DpadLeft)) nav.x -= 1;
  if (in.keyDown(KeyCode::ArrowRight) || in.gamepadButtonDown(GamepadButton::DpadRight)) nav.x += 1;
  if (in.keyDown(KeyCode::ArrowDown) || in.gamepadButtonDown(GamepadButton::DpadDown)) nav.y -= 1;
  if (in.keyDown(KeyCode::ArrowUp) || in.gamepadButtonDown(GamepadButton::DpadUp)) nav.y += 1;
  // The stick moves the focus once each time it is pushed past half way.
  const Vec2 stick = in.gamepadStickValue();
  if (glm::length(stick) > 0.6f) {
    if (stickCentred_)
      nav += std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1 : -1, 0) : Vec2(0, stick.y > 0 ? 1 : -1);
    stickCentred_ = false;
  } else if (glm::length(stick) < 0.3f) {
    stickCentred_ = true;
  }
  const bool tab = in.keyDown(KeyCode::Tab);
  const bool pressed =
      in.keyDown(KeyCode::Return) || in.keyDown(KeyCode::Space) || in.gamepadButtonDown(GamepadButton::A);
  if (nav == Vec2(0) && !tab && !pressed) {
    if (focused_ && !focused_->isInteractable()) focused_ = {};
    return;
  }
  const std::vector<Selectable*> all = candidates(ui);
  if (all.empty()) {
    focused_ = {};
    return;
  }
  // The focus left with its screen: the new front screen's first control takes it, shown first
  // and pressed only by the next key, so a key never presses something the player has not seen.
  if (!focused_ || std::find(all.begin(), all.end(), focused_.get()) == all.end()) {
    focused_ = *all.front();
    visible_ = true;
    return;
  }
  if (!visible_ && (nav != Vec2(0) || tab)) {
    visible_ = true;  // the first key shows where the focus is
    return;
  }
  visible_ = true;
  if (auto* slider = dynamic_cast<Slider*>(focused_.get()); slider && nav.x != 0 && nav.y == 0) {
    const float step = (slider->maxValue() - slider->minValue()) * kSliderStep;
    slider->setValue(std::clamp(slider->value() + nav.x * step, slider->minValue(), slider->maxValue()));
  } else if (nav != Vec2(0)) {
    move(ui, nav);
  } else if (tab) {
    const bool back = in.key(KeyCode::ShiftLeft) || in.key(KeyCode::ShiftRight);
    const auto it = std::find(all.begin(), all.end(), focused_.get());
    const auto index = static_cast<std::size_t>(it - all.begin());
    focused_ = *all[(index + (back ? all.size() - 1 : 1)) % all.size()];
  }
  if (pressed) press(ui);
}

}  // namespace marevo
