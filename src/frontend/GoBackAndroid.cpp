// Back key.
#include "frontend/GoBackAndroid.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace marevo {

// Keeps a shared list of enabled listeners and lets one of them act on a back-key press. Enabling
// moves a listener to the end of the list, so the list runs in order of showing and holds no
// duplicates; update() then acts only for the one front() picks.
void GoBackAndroid::onEnable() {
  std::erase_if(listening_, [this](const Handle<GoBackAndroid>& l) { return !l || l.get() == this; });
  listening_.emplace_back(this);
}

void GoBackAndroid::onDisable() {
  std::erase_if(listening_, [this](const Handle<GoBackAndroid>& l) { return !l || l.get() == this; });
}

// Climbs to the nearest canvas that sorts on its own, passing over nested ones that don't; with
// none found the order is 0.
int GoBackAndroid::drawOrder() const {
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (const Canvas* c = g->getComponent<Canvas>(); c && c->sortsOnItsOwn()) return c->sortOrder();
  return 0;
}

GoBackAndroid* GoBackAndroid::front() {
  GoBackAndroid* best = nullptr;
  for (const Handle<GoBackAndroid>& h : listening_) {
    GoBackAndroid* l = h.get();
    // The >= lets a later entry win a tie: with orders 10, 45, 45 the third is chosen.
    if (l && l->isActiveAndEnabled() && (!best || l->drawOrder() >= best->drawOrder())) best = l;
  }
  return best;
}

void GoBackAndroid::update() {
  if (!Input::backKeyDown()) return;
  // The first listener to update in a frame chooses, and the rest reuse that choice even if the
  // winner has just hidden itself.
  if (!hearing_ || hearingFrame_ != Time::frameCount()) {
    hearing_ = front();
    hearingFrame_ = Time::frameCount();
  }
  if (hearing_.get() != this) return;
  if (GameObject* popup = quitPopup.get()) {
    popup->setActive(!popup->activeSelf());
    return;
  }
  Button* back = backMenuButton.get();
  if (back && back->isInteractable()) back->invokeClick();
}

}  // namespace marevo
