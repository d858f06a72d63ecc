// Removes what it touches when that is tagged "obstacleToDestroy".
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class DestroyContacted : public Behaviour<DestroyContacted> {
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace marevo
