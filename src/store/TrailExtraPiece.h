// The extra piece some trails carry (a glowing gem riding with the ribbon): shown while a run is
// under way, hidden in the menus and at a map's end.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class SpecialTrail : public Behaviour<SpecialTrail> {
 public:
  Handle<GameObject> specialComponent;

  // Shows or hides the special part of the trail copy `trail`, when it has one.
  static void show(GameObject* trail, bool shown);
};

}  // namespace marevo
