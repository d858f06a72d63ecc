// The glow on the event's menu entry, shown while the event's dates are on.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class EffectHalloweenButtonCheck : public Behaviour<EffectHalloweenButtonCheck> {
 public:
  Handle<GameObject> effect;

  void onEnable() override;
};

}  // namespace marevo
