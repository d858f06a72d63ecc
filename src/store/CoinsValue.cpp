// Counting coin label.
#include "store/CoinsValue.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "world/player/PlayerController.h"

namespace marevo {

void CoinsValue::onEnable() {
  Text* label = getComponent<Text>();
  if (!label) return;
  const PlayerController* pc = PlayerController::playerController.get();
  const int coins = pc ? pc->currentLevelCoins : 0;
  Tweens::kill(label);
  shown_ = 0;
  label->setText("0");
  // The label holds the count as a whole number at every step.
  Tweens::to(
      *label, [this] { return shown_; },
      [this, label](float v) {
        shown_ = v;
        label->setText(std::to_string(static_cast<int>(std::lround(v))));
      },
      static_cast<float>(coins), kCountTime);
}

}  // namespace marevo
