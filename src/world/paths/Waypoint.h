// A node of a waypoint graph: its neighbours, and the search's bookkeeping (the waypoint it was
// reached from and the distance travelled to it).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Waypoint : public Behaviour<Waypoint> {
 public:
  std::vector<Handle<Waypoint>> neighbors;
  Handle<Waypoint> previous;
  float distance = 0;
};

}  // namespace marevo
