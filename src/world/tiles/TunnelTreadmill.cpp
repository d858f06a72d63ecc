// Tile placement along the run axis.
#include "world/tiles/TunnelTreadmill.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace marevo {

void TunnelTreadmill::start() {
  if (!tileTemplate || tileLength <= 0) {
    spdlog::warn("[tiles] '{}' has no tile or a tile length of 0; no tunnel", gameObject().name());
    return;
  }
  const int count = tilesAhead + tilesBehind + 1;
  for (int i = 0; i < count; ++i) {
    GameObject& tile = Engine::current().instantiate(*tileTemplate, &gameObject());
    tile.setActive(true);  // the template may be kept inactive in the scene
    tiles_.emplace_back(tile);
  }
  reset();
}

void TunnelTreadmill::reset() {
  const float z = follow ? follow->transform().position().z : 0.0f;
  firstStart_ = (std::floor(z / tileLength) - static_cast<float>(tilesBehind)) * tileLength;
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i]) tiles_[i]->transform().setPosition({0, 0, firstStart_ + static_cast<float>(i) * tileLength});
}

void TunnelTreadmill::update() {
  if (!follow || tiles_.empty()) return;
  const float z = follow->transform().position().z;
  const float rearmostEnd = firstStart_ + tileLength;
  if (z < firstStart_ - tileLength || z > firstStart_ + tileLength * static_cast<float>(tiles_.size())) {
    reset();  // a jump (restart, revive): place everything afresh
    return;
  }
  // The rear tile moves to the front once it lies wholly behind the camera that shows the fish
  // (a camera far from the fish, such as a menu view, does not count: the fish's own z does).
  float viewer = z - tileLength * 0.5f;
  if (const Camera* cam = Camera::main()) {
    const float cz = cam->transform().position().z;
    if (std::abs(cz - z) < tileLength) viewer = cz;
  }
  if (viewer > rearmostEnd + tileLength * static_cast<float>(tilesBehind - 1)) {
    Handle<GameObject> rear = tiles_.front();
    tiles_.erase(tiles_.begin());
    if (rear) rear->transform().setPosition({0, 0, firstStart_ + tileLength * static_cast<float>(tiles_.size() + 1)});
    tiles_.push_back(rear);
    firstStart_ += tileLength;
  }
}

}  // namespace marevo
