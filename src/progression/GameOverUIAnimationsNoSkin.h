// A second results animator for screens that bind it directly: it shows the gain and the
// level-up popups but credits nothing itself and plays no milestones.
#pragma once

#include "progression/GameOverUIAnimations.h"

namespace marevo {

class GameOverUIAnimationsNoSkin : public Behaviour<GameOverUIAnimationsNoSkin, GameOverUIAnimations> {
 public:
  GameOverUIAnimationsNoSkin() {
    variant_.creditXp = false;
    variant_.hideAllScreensOnLevelUp = false;
    variant_.templateByFish = false;
    variant_.creditPopups = false;
    variant_.milestones = false;
    variant_.laterPopupsCloseOnlyThemselves = false;
    variant_.firstLowerBoundIs100 = true;
  }
  Handle<Text> gemsEarned, currentLevelGems;
};

}  // namespace marevo
