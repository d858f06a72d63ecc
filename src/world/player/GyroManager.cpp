// Gyroscope read-out: a second instance destroys the registered one and does not register itself.
#include "world/player/GyroManager.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace marevo {

void GyroManager::awake() {
  // Only an instance other than this one counts as older, so a repeated call on the registered
  // instance just registers it again.
  if (auto* older = instance.get(); older && older != this) {
    Engine::current().destroy(older->gameObject());
    return;
  }
  instance = Handle<GyroManager>(*this);
}

void GyroManager::start() { EnableGyro(); }

void GyroManager::EnableGyro() {
  if (gyroActive) return;
  Gyroscope& gyro = Input::gyro();
  gyro.setEnabled(true);
  // Read back instead of assumed: if enabling did not take, gyroActive stays false, update() does
  // nothing and a later EnableGyro() call tries again.
  gyroActive = gyro.enabled();
}

void GyroManager::update() {
  if (!gyroActive) return;
  const Gyroscope& gyro = Input::gyro();
  rotation = gyro.attitude();
  const Vec3 euler = math::eulerDegrees(rotation);
  const Vec3 rate = gyro.rotationRate();
  spdlog::debug("X: {}", euler.x);
  spdlog::debug("Y: {}", euler.y);
  // The rates are logged with their sign turned.
  spdlog::debug("Xunbiased: {}", -rate.x);
  spdlog::debug("Yunbiased: {}", -rate.y);
}

}  // namespace marevo
