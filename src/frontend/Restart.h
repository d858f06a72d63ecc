// A trigger that loads the current level again when something enters it.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class Restart : public Behaviour<Restart> {
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace marevo
