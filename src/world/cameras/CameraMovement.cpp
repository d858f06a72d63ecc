/*
 * Turns the camera while the button is held, then moves it along its own axes, so the keys steer
 * relative to where it looks.
 */
#include "world/cameras/CameraMovement.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace marevo {

void CameraMovement::update() {
  Transform& t = transform();
  if (Input::getPointerButton(1)) {
    const Vec3 e = t.eulerAngles();
    t.setEulerAngles({e.x - Input::getAxis("Mouse Y") * mCameraSpeed, e.y + Input::getAxis("Mouse X") * mCameraSpeed, e.z});
  }
  const float step = mCameraSpeed * Time::deltaTime();
  // Held keys add up, so opposite keys cancel out.
  Vec3 move{0, 0, 0};
  if (Input::getKey(KeyCode::A)) move -= t.right();
  if (Input::getKey(KeyCode::D)) move += t.right();
  if (Input::getKey(KeyCode::W)) move += t.forward();
  if (Input::getKey(KeyCode::S)) move -= t.forward();
  t.setPosition(t.position() + move * step);
}

}  // namespace marevo
