// A shark trap zone: when the fish enters it, the authored animation of `objectToMove` starts
// (the shark or rocks it releases).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class TrapActivator : public Behaviour<TrapActivator> {
 public:
  Handle<GameObject> objectToMove;

  void MoveShark();
};

}  // namespace marevo
