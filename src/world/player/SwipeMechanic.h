// Horizontal swipes page through the skins store: past 90 px to the left is the next skin, past
// 90 px to the right the previous one. The store's page operations are bound by the scene; the
// store's counters refresh whenever the paging is shown.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class SwipeMechanic : public Behaviour<SwipeMechanic> {
 public:
  static constexpr float kPageDistance = 90;

  Vec2 initialPosition{0, 0};
  // The store's RightSwipeClick / LeftSwipeClick.
  std::function<void()> rightSwipeClick;
  std::function<void()> leftSwipeClick;

  void onEnable() override;
  void update() override;
};

}  // namespace marevo
