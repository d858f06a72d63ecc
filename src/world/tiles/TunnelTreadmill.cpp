// Tile placement along the run axis.
#include "world/tiles/TunnelTreadmill.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace marevo {

void TunnelTreadmill::start() {
  if (!tileTemplate || tileLength <= 0) {
    spdlog::warn("[tiles] '{}' has no tile or a tile length of 0; no tunnel", gameObject().name());
    return;
  }
  const int count = tilesAhead + tilesBehind + 1;
  for (int i = 0; i < count; ++i) tiles_.emplace_back(Engine::current().instantiate(*tileTemplate, &gameObject()));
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
  // The rear tile moves to the front once the fish is tilesBehind tiles past its end.
  if (z - rearmostEnd > tileLength * static_cast<float>(tilesBehind - 1) + tileLength * 0.5f) {
    Handle<GameObject> rear = tiles_.front();
    tiles_.erase(tiles_.begin());
    if (rear) rear->transform().setPosition({0, 0, firstStart_ + tileLength * static_cast<float>(tiles_.size() + 1)});
    tiles_.push_back(rear);
    firstStart_ += tileLength;
  }
}

}  // namespace marevo
