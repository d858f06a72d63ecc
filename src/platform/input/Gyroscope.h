// Stand-in for a device gyroscope: the game may switch it on; a backend with a sensor feeds readings.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

class Gyroscope {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool value) { enabled_ = value; }
  // Identity and zero while switched off, so callers need no special case on desktops.
  Quat attitude() const { return enabled_ ? attitude_ : math::identity(); }
  Vec3 rotationRate() const { return enabled_ ? rotationRate_ : Vec3(0, 0, 0); }

  // Backend side: the latest sensor reading (radians per second for the rate).
  void setReading(const Quat& attitude, const Vec3& rotationRate) {
    attitude_ = attitude;
    rotationRate_ = rotationRate;
  }

 private:
  bool enabled_ = false;
  Quat attitude_{1, 0, 0, 0};
  Vec3 rotationRate_{0, 0, 0};
};

}  // namespace marevo
