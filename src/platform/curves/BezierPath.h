// A Bézier path through control points, each with a position and two handles (in the path
// object's local space). The point at a distance along the path comes from an arc-length table
// rebuilt when the points change, so equal distances are equal steps whatever the handles.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

struct BezierPoint {
  Vec3 position{0, 0, 0};
  Vec3 handleIn{0, 0, 0};   // relative to position
  Vec3 handleOut{0, 0, 0};  // relative to position
};

class BezierPath : public Behaviour<BezierPath> {
 public:
  bool closed = false;
  int samplesPerSegment = 24;

  const std::vector<BezierPoint>& points() const { return points_; }
  void setPoints(std::vector<BezierPoint> points);
  void addPoint(const BezierPoint& p);

  float length() const;
  // World point and forward direction at a distance along the path (clamped, or wrapped when closed).
  Vec3 pointAtDistance(float distance) const;
  Vec3 directionAtDistance(float distance) const;
  // Local point at parameter t of segment i, t in [0, 1].
  Vec3 segmentPoint(int segment, float t) const;
  int segmentCount() const;

 private:
  void rebuild() const;
  float wrap(float distance) const;
  Vec3 localPointAtDistance(float distance) const;
  std::vector<BezierPoint> points_;
  mutable std::vector<float> lengths_;  // cumulative length at each sample
  mutable bool dirty_ = true;
};

}  // namespace marevo
