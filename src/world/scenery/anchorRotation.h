// The swinging anchor: its local rotation swings between two Euler poses on a sine of real time
// (one full swing every 2 / m_frequency seconds), hung a quarter turn back about x.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class anchorRotation : public Behaviour<anchorRotation> {
 public:
  Vec3 m_from{0, 0, 55};
  Vec3 m_to{0, 0, -55};
  float m_frequency = 1;

  void update() override;
  // The pose at a real time since start-up.
  Quat poseAt(float seconds) const;
};

}  // namespace marevo
