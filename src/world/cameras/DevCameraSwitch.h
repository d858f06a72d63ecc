// Developer views of the run, reached only in developer mode: the key C steps through them (the
// fly camera, the rail camera, the smooth follow camera, the curve runner's view, the stepwise
// follower) and back to the play camera. Each view is an inactive object with a virtual camera that outranks the play one.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class DevCameraSwitch : public Behaviour<DevCameraSwitch> {
 public:
  std::vector<Handle<GameObject>> views;
  bool developerMode = false;

  void update() override;
  // Shows the next view (after the last, none: the play camera again).
  void next();
  // -1 while the play camera shows.
  int current() const { return current_; }

 private:
  int current_ = -1;
};

}  // namespace marevo
