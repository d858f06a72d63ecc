// Points are sampled after the frame's movement (late update) and expire by game time.
#include "platform/render/TrailEffect.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// The ring, its counters and entry_ start at their defaults, so the copy begins with no trail and
// enters the registry through its own onEnable().
TrailEffect::TrailEffect(const TrailEffect& o)
    : Behaviour(o),
      time_(o.time_),
      startWidth_(o.startWidth_),
      endWidth_(o.endWidth_),
      startColor_(o.startColor_),
      endColor_(o.endColor_),
      minVertexDistance_(o.minVertexDistance_),
      emitting_(o.emitting_) {}

void TrailEffect::setTime(float seconds) {
  // Zero has to be refused because ageFraction() divides by time_.
  if (!std::isfinite(seconds) || seconds <= 0) {
    spdlog::warn("[render] trail time must be above 0 s (got {}); kept {}", seconds, time_);
    return;
  }
  time_ = seconds;
}

void TrailEffect::setWidth(float start, float end) {
  // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
  if (!(start >= 0) || !(end >= 0) || !std::isfinite(start) || !std::isfinite(end)) {
    spdlog::warn("[render] trail widths must be 0 or more (got {} and {}); kept", start, end);
    return;
  }
  startWidth_ = start;
  endWidth_ = end;
}

void TrailEffect::setMinVertexDistance(float d) {
  if (!(d >= 0) || !std::isfinite(d)) {
    spdlog::warn("[render] trail vertex distance must be 0 or more (got {}); kept {}", d, minVertexDistance_);
    return;
  }
  minVertexDistance_ = d;
}

void TrailEffect::clear() {
  head_ = 0;
  count_ = 0;
  // Makes the next emitting update lay a point even if the object has not moved.
  hasLaid_ = false;
}

const TrailPoint& TrailEffect::point(int i) const {
  static const TrailPoint none;
  if (i < 0 || i >= count_) return none;
  // Counts from the oldest point and wraps: with head_ 62 in a ring of 64, point 3 is at (62 + 3)
  // % 64 = 1.
  return ring_[static_cast<std::size_t>((head_ + i) % static_cast<int>(ring_.size()))];
}

double TrailEffect::now() const { return Engine::current().gameTimeExact(); }

float TrailEffect::ageFraction(const TrailPoint& p) const {
  // 0 for a new point, 1 at the end of its life: with a time of 5 s, a point born at 10 s has 0.4
  // at 12 s.
  return math::clamp01(static_cast<float>((now() - p.born) / time_));
}

float TrailEffect::widthAt(const TrailPoint& p) const { return math::lerp(startWidth_, endWidth_, ageFraction(p)); }

Color TrailEffect::colorAt(const TrailPoint& p) const { return math::lerp(startColor_, endColor_, ageFraction(p)); }

void TrailEffect::expire(double t) {
  // Points are pushed in time order, so the loop can stop at the first one still young enough. A
  // count above 0 also means the ring is not empty, which keeps the modulo valid.
  while (count_ > 0 && t - point(0).born >= time_) {
    head_ = (head_ + 1) % static_cast<int>(ring_.size());
    --count_;
  }
  if (count_ == 0) head_ = 0;
}

void TrailEffect::push(const Vec3& position, double born) {
  if (count_ == static_cast<int>(ring_.size())) {
    // Full: unroll into a buffer twice the size.
    std::vector<TrailPoint> bigger(ring_.empty() ? 64 : ring_.size() * 2);
    // point() reads through the old ring and head_, so the copy must finish before either is
    // replaced.
    for (int i = 0; i < count_; ++i) bigger[static_cast<std::size_t>(i)] = point(i);
    ring_ = std::move(bigger);
    head_ = 0;
  }
  ring_[static_cast<std::size_t>((head_ + count_) % static_cast<int>(ring_.size()))] = {position, born};
  ++count_;
}

void TrailEffect::onEnable() { RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_); }

void TrailEffect::lateUpdate() {
  const double t = now();
  // Runs before the emitting check, so a trail that has stopped emitting still fades out.
  expire(t);
  if (!emitting_) return;
  const Vec3 p = transform().position();
  if (!hasLaid_ || glm::distance(lastLaid_, p) >= minVertexDistance_) {
    push(p, t);
    lastLaid_ = p;
    hasLaid_ = true;
  }
}

void TrailEffect::onDisable() { RenderRegistry::leave(entry_); }

}  // namespace marevo
