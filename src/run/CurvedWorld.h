// The fixed world curvature: feeds "_Curvature" to every shader each frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class CurvedWorld : public Behaviour<CurvedWorld> {
 public:
  Vec3 Curvature{0, 0.0005f, 0};
  int CurvatureID = -1;

  void onEnable() override;
  void update() override;
};

}  // namespace marevo
