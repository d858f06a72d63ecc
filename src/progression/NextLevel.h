// A marker that swaps its "before" look for its "after" look on the first contact.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class NextLevel : public Behaviour<NextLevel> {
 public:
  Handle<GameObject> before, after;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace marevo
