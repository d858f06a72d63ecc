// The two markers of an obstacle section: where it begins and where the next one starts.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class ObstacleStartEnd : public Behaviour<ObstacleStartEnd> {
 public:
  Handle<GameObject> beggining;
  Handle<GameObject> ending;
};

}  // namespace marevo
