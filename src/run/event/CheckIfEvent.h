// Of a screen's two restart buttons, the one for the run being played: the event map's in an
// event run, the ordinary one otherwise.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CheckIfEvent : public Behaviour<CheckIfEvent> {
 public:
  Handle<GameObject> halloweenRestart, normalRestart;

  void onEnable() override;
};

}  // namespace marevo
