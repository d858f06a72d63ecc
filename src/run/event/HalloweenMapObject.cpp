// Candies shown by the stored flags.
#include "run/event/HalloweenMapObject.h"

#include "run/event/HalloweenManager.h"

namespace marevo {

// Hides the candies whose stored flag is set and shows the rest; without a manager, or past the
// ninth flag, a candy is shown.
void HalloweenMapObject::onEnable() {
  const HalloweenManager* h = HalloweenManager::halloweenManager.get();
  const auto flags = h ? h->flagsOf(halloweenMapId) : std::array<bool, HalloweenManager::kCandies>{};
  for (size_t k = 0; k < candies.size(); ++k)
    if (GameObject* c = candies[k].get()) c->setActive(k >= flags.size() || !flags[k]);
}

}  // namespace marevo
