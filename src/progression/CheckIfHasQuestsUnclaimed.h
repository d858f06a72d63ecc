// A menu badge: its effect shows exactly while a quest reward waits to be claimed. Tested when
// created, whenever it is enabled, and each frame while shown (a claim or the start-up restore
// can change the answer while the menu stays up).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CheckIfHasQuestsUnclaimed : public Behaviour<CheckIfHasQuestsUnclaimed> {
 public:
  Handle<GameObject> effect;

  void awake() override { check(); }
  void onEnable() override { check(); }
  void update() override { check(); }
  void check();
};

}  // namespace marevo
