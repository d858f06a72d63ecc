// Shows the starting panel's buttons again.
#include "run/ResetPowerUpInteractivity.h"

#include "persistence/CloudVariables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace marevo {

void ResetPowerUpInteractivity::onEnable() {
  for (const Handle<Button>* b : {&magnet, &headstart, &shield})
    if (Button* button = b->get()) button->gameObject().setActive(true);
  if (Button* h = headstart.get(); h && CloudVariables::HighScore.get() < headstartFromBest)
    h->gameObject().setActive(false);
  // The buttons on offer sit side by side, centred.
  std::vector<RectTransform*> shown;
  for (const Handle<Button>* b : {&shield, &magnet, &headstart})
    if (Button* button = b->get(); button && button->gameObject().activeSelf())
      if (auto* rt = button->gameObject().getComponent<RectTransform>()) shown.push_back(rt);
  for (size_t n = 0; n < shown.size(); ++n) {
    const float x = (static_cast<float>(n) - static_cast<float>(shown.size() - 1) / 2) * spacing;
    shown[n]->setAnchoredPosition(Vec2(x, shown[n]->anchoredPosition().y));
  }
}

}  // namespace marevo
