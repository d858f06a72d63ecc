// Only the alpha moves; the label keeps the colour the stage gave it.
#include "run/PlayTextAnimation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace marevo {

void PlayTextAnimation::onEnable() {
  if (!pending_) return;
  pending_ = false;
  startFading();
}

void PlayTextAnimation::startFading() {
  if (!gameObject().activeInHierarchy()) {
    pending_ = true;
    return;
  }
  Handle<Graphic> label = text ? text : Handle<Graphic>(getComponent<Graphic>());
  if (!label) return;
  // A new banner replaces one still fading.
  if (running_) stopRoutine(running_);
  running_ = startRoutine(fade(label));
}

Routine PlayTextAnimation::fade(Handle<Graphic> label) {
  auto setAlpha = [&label](float a) {
    if (Graphic* g = label.get()) {
      Color c = g->color();
      c.a = a;
      g->setColor(c);
    }
  };
  float alpha = 0;
  setAlpha(alpha);
  while (alpha < 1) {
    co_await NextFrame{};
    alpha = std::min(1.0f, alpha + Time::deltaTime() / 3.0f);
    setAlpha(alpha);
  }
  co_await WaitForSeconds{3};
  alpha = 1;
  while (alpha > 0) {
    co_await NextFrame{};
    alpha = std::max(0.0f, alpha - Time::deltaTime() / 3.0f);
    setAlpha(alpha);
  }
  running_ = 0;
}

}  // namespace marevo
