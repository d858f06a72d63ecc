// The campaign menu's congratulations, shown once every map has been completed.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CheckIfEnded : public Behaviour<CheckIfEnded> {
 public:
  Handle<GameObject> congrats;
  void onEnable() override;
};

}  // namespace marevo
