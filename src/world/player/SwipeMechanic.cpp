// Store paging by one finger's horizontal travel from where it went down.
#include "world/player/SwipeMechanic.h"

#include "platform/input/Input.h"
#include "store/RefreshValuesCoinsAndGems.h"

namespace marevo {

void SwipeMechanic::onEnable() { RefreshValuesCoinsAndGems::refresh(); }

void SwipeMechanic::update() {
  if (Input::touchCount() != 1) return;
  const Touch t = Input::getTouch(0);
  if (t.phase == TouchPhase::Began) {
    initialPosition = t.position;
  } else if (t.phase == TouchPhase::Moved) {
    // The start is kept after a page turn: the store ignores requests while it is switching.
    const float dx = t.position.x - initialPosition.x;
    if (dx < -kPageDistance && rightSwipeClick) rightSwipeClick();
    if (dx > kPageDistance && leftSwipeClick) leftSwipeClick();
  }
}

}  // namespace marevo
