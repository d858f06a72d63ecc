// Showing the won row.
#include "progression/WheelRewardsPopup.h"

namespace marevo {

void WheelRewardsPopup::SetActiveAll() {
  // Hides them all: a row left out of the scene is skipped.
  for (const auto& row : rewards)
    if (GameObject* g = row.get()) g->setActive(false);
}

void WheelRewardsPopup::only(int row) {
  SetActiveAll();
  if (GameObject* g = rewards[static_cast<size_t>(row)].get()) g->setActive(true);
}

}  // namespace marevo
