// The candy flags of every event map, in map order.
#pragma once

#include <vector>

#include "run/event/HalloweenMap.h"

namespace marevo {

struct HalloweenMaps {
  std::vector<HalloweenMap> halloweenMaps;
};

}  // namespace marevo
