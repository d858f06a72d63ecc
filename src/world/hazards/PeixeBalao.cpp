// The pufferfish.
#include "world/hazards/PeixeBalao.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

namespace {
// Inflates the fish after a contact: both contact handlers set `scaling`, and update then eases
// the scale towards kInflated. ScaleObject reaches the same size in a fixed time instead. Both
// depend on `scaling`, which restartReset clears.
const Vec3 kInflated{0.15f, 0.15f, 0.15f};
const Vec3 kResting{0.02674299f, 0.03566089f, 0.02322222f};
}  // namespace

void PeixeBalao::update() {
  if (!scaling) return;
  const Vec3 s = transform().localScale();
  // Closes a share of the remaining gap: 4 percent in a 0.02 s frame. The clamp stops frames
  // longer than 0.5 s from overshooting.
  transform().setLocalScale(glm::mix(s, kInflated, math::clamp01(2.0f * Time::deltaTime())));
}

void PeixeBalao::onTriggerEnter(Collider&) { scaling = true; }

void PeixeBalao::onCollisionEnter(const Collision&) { scaling = true; }

void PeixeBalao::restartReset() {
  // Without this the next update would start inflating the restored fish again.
  scaling = false;
  transform().setLocalScale(kResting);
  spdlog::debug("[hazards] NEW SCALE");
}

Routine PeixeBalao::ScaleObject() {
  const Vec3 from = transform().localScale();
  const float duration = 1.2f;
  float elapsed = 0;
  while (elapsed < duration && scaling) {
    elapsed += Time::deltaTime();
    transform().setLocalScale(glm::mix(from, kInflated, math::clamp01(elapsed / duration)));
    co_await NextFrame{};
  }
}

}  // namespace marevo
