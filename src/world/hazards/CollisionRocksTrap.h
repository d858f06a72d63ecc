// A rockfall trap: when the fish enters the zone, the authored animation of `objectToMove` starts.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CollisionRocksTrap : public Behaviour<CollisionRocksTrap> {
 public:
  Handle<GameObject> objectToMove;

  // Nothing happens when the object carries no animation.
  void Move();
};

}  // namespace marevo
