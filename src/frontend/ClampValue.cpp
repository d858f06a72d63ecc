// Scroll limit.
#include "frontend/ClampValue.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

// Pins x to 0 and pulls y back into range on every update: 400 becomes 550, 2300 becomes 2000.
void ClampValue::update() {
  RectTransform* rt = rect ? rect.get() : gameObject().getComponent<RectTransform>();
  if (!rt) return;
  rt->setAnchoredPosition({0, std::clamp(rt->anchoredPosition().y, kLowest, kHighest)});
}

}  // namespace marevo
