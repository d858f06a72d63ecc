// Stock labels.
#include "frontend/StockCount.h"

#include <string>

#include "persistence/CloudVariables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace marevo {

// Rewrites the label just when the stock, cast to a whole number, differs from the last one shown.
// Enabling resets that memory and updates at once.
void StockCount::onEnable() {
  shown_ = -1;
  update();
}

void StockCount::update() {
  if (!stock) return;
  const long long now = static_cast<long long>(stock->get());
  if (now == shown_) return;
  shown_ = now;
  if (Text* t = gameObject().getComponent<Text>()) t->setText(std::to_string(now));
}

}  // namespace marevo
