// Rescales a holder without resizing what it holds: when `s` differs from its scale, the
// children are let go, the holder takes scale s (and no rotation) and they are taken back.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class ScaleAndParenthood : public Behaviour<ScaleAndParenthood> {
 public:
  float s = 1;
  std::vector<Handle<GameObject>> children;

  void start() override;
  void update() override;
};

}  // namespace marevo
