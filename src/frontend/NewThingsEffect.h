// The new-things marker: its effect shows, each time it is shown, until the player has seen
// what is new ("whatsNew" = 1).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class GameObject;

class NewThingsEffect : public Behaviour<NewThingsEffect> {
 public:
  Handle<GameObject> effect;

  void onEnable() override;
};

}  // namespace marevo
