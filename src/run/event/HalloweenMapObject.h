// On each event map: its nine candies in flag order and the map's index. Each time the map is
// shown, the candies already collected stay hidden, so they never come back.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class HalloweenMapObject : public Behaviour<HalloweenMapObject> {
 public:
  std::vector<Handle<GameObject>> candies;
  int halloweenMapId = 0;

  void onEnable() override;
};

}  // namespace marevo
