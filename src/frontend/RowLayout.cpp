// Centres the active children of its object along x.
#include "frontend/RowLayout.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

// Gathers the active children that have a RectTransform each frame and spreads them by index
// around the row's middle, keeping their y.
void RowLayout::lateUpdate() {
  std::vector<RectTransform*> shown;
  for (const auto& child : gameObject().children())
    if (child->activeSelf())
      if (auto* rt = child->getComponent<RectTransform>()) shown.push_back(rt);
  // The middle index of 3 is 1, giving x of -250, 0 and 250 at the default spacing; of 2 it is
  // 0.5, giving -125 and 125.
  const float middle = static_cast<float>(shown.size()) / 2 - 0.5f;
  for (size_t n = 0; n < shown.size(); ++n) {
    const Vec2 at(spacing * (static_cast<float>(n) - middle), shown[n]->anchoredPosition().y);
    if (shown[n]->anchoredPosition() != at) shown[n]->setAnchoredPosition(at);
  }
}

}  // namespace marevo
