// Development rail camera: the left and right arrows push it along x (at most 10 units per
// second, coasting to a stop), kept between x = -34 and 33, with a label across the top of the
// screen saying so.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class CameraMovements : public Behaviour<CameraMovements> {
 public:
  static constexpr float kMaxSpeed = 10;
  static constexpr float kMinX = -34;
  static constexpr float kMaxX = 33;
  float m_CameraSpeed = 0;
  Vec3 m_CameraPosition{0, 0, -2.5f};
  Handle<Text> m_Style;  // the label drawn while the camera runs

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace marevo
