// A ribbon behind a moving object: it keeps the points the object passed through for `time`
// seconds of game time, with a width and colour from head to tail. Points live in a ring buffer
// that only grows, so a steady trail allocates nothing per frame.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

struct TrailPoint {
  Vec3 position{0, 0, 0};
  double born = 0;  // game time
};

class TrailEffect : public Behaviour<TrailEffect> {
 public:
  TrailEffect() = default;
  // A copy takes the settings, not the points.
  TrailEffect(const TrailEffect& other);

  // Seconds a point is kept.
  float time() const { return time_; }
  void setTime(float seconds);  // above 0
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end);  // 0 or more
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  void setColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
  }
  // A new point is added once the object is this far from the newest one.
  float minVertexDistance() const { return minVertexDistance_; }
  void setMinVertexDistance(float d);  // 0 or more
  // While false no points are added; the old ones still expire.
  bool emitting() const { return emitting_; }
  void setEmitting(bool v) { emitting_ = v; }
  void clear();

  // Oldest first.
  int pointCount() const { return count_; }
  const TrailPoint& point(int i) const;
  // Width and colour at a point, by its age (the head is the start).
  float widthAt(const TrailPoint& p) const;
  Color colorAt(const TrailPoint& p) const;
  double now() const;

  void onEnable() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void expire(double now);
  void push(const Vec3& position, double born);
  float ageFraction(const TrailPoint& p) const;

  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 0.0f;
  Color startColor_ = Color::white();
  Color endColor_{1, 1, 1, 0};
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  std::vector<TrailPoint> ring_;
  int head_ = 0;  // index of the oldest point
  int count_ = 0;
  // Where the last point was laid; kept after the point expires, so standing still adds none.
  Vec3 lastLaid_{0, 0, 0};
  bool hasLaid_ = false;
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
