/*
 * Slides the camera along x with inertia: the arrow keys build up a speed, drag wears it down, and
 * the result moves a stored position that overwrites the transform each frame. An optional label
 * is styled once and shown or hidden with the component.
 */
#include "world/cameras/CameraMovements.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace marevo {

void CameraMovements::start() {
  if (Text* label = m_Style.get()) {
    label->setFontSize(32);
    label->setColor(Color::white());
    label->setAlignment(TextAlignment::UpperCenter);
  }
}

void CameraMovements::update() {
  const float dt = Time::deltaTime();
  // Drag towards zero: at 60 frames per second each frame removes 1.5 / 60, or 2.5 percent, of the
  // speed.
  m_CameraSpeed += dt * (0 - m_CameraSpeed) * 1.5f;
  if (Input::getKey(KeyCode::ArrowLeft))
    m_CameraSpeed = std::max(m_CameraSpeed - kMaxSpeed * dt, -kMaxSpeed);
  else if (Input::getKey(KeyCode::ArrowRight))
    m_CameraSpeed = std::min(m_CameraSpeed + kMaxSpeed * dt, kMaxSpeed);
  m_CameraPosition.x = std::clamp(m_CameraPosition.x + m_CameraSpeed * dt, kMinX, kMaxX);
  transform().setPosition(m_CameraPosition);
}

void CameraMovements::onEnable() {
  if (Text* label = m_Style.get()) label->gameObject().setActive(true);
}

void CameraMovements::onDisable() {
  if (Text* label = m_Style.get()) label->gameObject().setActive(false);
}

}  // namespace marevo
