// Cubic Bézier segments and their arc-length table.
#include "platform/curves/BezierPath.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace marevo {

// Maps a distance along cubic segments to a point. Changing the points only marks the arc-length
// table as dirty; rebuild() refills it at the next query. localPointAtDistance() finds the
// distance in that table and evaluates the curve there, pointAtDistance() applies the transform,
// and directionAtDistance() compares two nearby points. Distances are measured in local space,
// before the transform.
void BezierPath::setPoints(std::vector<BezierPoint> points) {
  points_ = std::move(points);
  dirty_ = true;
}

void BezierPath::addPoint(const BezierPoint& p) {
  points_.push_back(p);
  dirty_ = true;
}

// Four points make three segments when open and four when closed, the last leading back to the
// first point.
int BezierPath::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

Vec3 BezierPath::segmentPoint(int segment, float t) const {
  const int n = static_cast<int>(points_.size());
  if (n == 0) return {0, 0, 0};
  if (n == 1) return points_[0].position;
  const BezierPoint& a = points_[static_cast<size_t>(segment % n)];
  const BezierPoint& b = points_[static_cast<size_t>((segment + 1) % n)];
  // Handles are offsets from their own point, so they are added to its position.
  const Vec3 p0 = a.position, p1 = a.position + a.handleOut, p2 = b.position + b.handleIn, p3 = b.position;
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void BezierPath::rebuild() const {
  if (!dirty_) return;
  dirty_ = false;
  lengths_.clear();
  const int segs = segmentCount();
  const int per = std::max(2, samplesPerSegment);
  lengths_.push_back(0);
  Vec3 prev = segmentPoint(0, 0);
  for (int s = 0; s < segs; ++s) {
    // Starts at 1 because the sample at 0 is the end of the previous segment. Three segments of 10
    // samples give 31 entries.
    for (int k = 1; k <= per; ++k) {
      const Vec3 p = segmentPoint(s, static_cast<float>(k) / static_cast<float>(per));
      lengths_.push_back(lengths_.back() + glm::length(p - prev));
      prev = p;
    }
  }
}

float BezierPath::length() const {
  rebuild();
  return lengths_.empty() ? 0.0f : lengths_.back();
}

float BezierPath::wrap(float distance) const {
  const float total = length();
  if (total <= 0) return 0;
  if (closed) {
    // fmod keeps the sign, so a negative remainder is moved up: on a length of 10, -3 becomes 7.
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
    return distance;
  }
  return std::clamp(distance, 0.0f, total);
}

Vec3 BezierPath::localPointAtDistance(float distance) const {
  rebuild();
  if (segmentCount() == 0) return points_.empty() ? Vec3(0) : points_[0].position;
  const float d = wrap(distance);
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
  // At distance 0 the search returns the first entry, which has no predecessor, so the index
  // starts at 1.
  const size_t i = std::max<size_t>(1, static_cast<size_t>(it - lengths_.begin()));
  const size_t idx = std::min(i, lengths_.size() - 1);
  const float span = lengths_[idx] - lengths_[idx - 1];
  const float f = span > 0 ? (d - lengths_[idx - 1]) / span : 0.0f;
  const int per = std::max(2, samplesPerSegment);
  const float sample = static_cast<float>(idx - 1) + f;
  // With 10 samples per segment, sample 13.5 is segment 1 at t = 0.35. The very end of three
  // segments is sample 30, which the limit turns into segment 2 at t = 1.
  const int segment = std::min(static_cast<int>(sample) / per, segmentCount() - 1);
  const float t = (sample - static_cast<float>(segment * per)) / static_cast<float>(per);
  return segmentPoint(segment, std::clamp(t, 0.0f, 1.0f));
}

Vec3 BezierPath::pointAtDistance(float distance) const {
  return gameObject().transform().transformPoint(localPointAtDistance(distance));
}

Vec3 BezierPath::directionAtDistance(float distance) const {
  const float step = std::max(0.01f, length() / 1000.0f);
  Vec3 a = pointAtDistance(distance - step * 0.5f), b = pointAtDistance(distance + step * 0.5f);
  // At an open end one of the two points would be clamped and the gap halved, so a full step
  // inside the path is used.
  if (!closed) {
    if (distance <= 0) a = pointAtDistance(0), b = pointAtDistance(step);
    if (distance >= length()) a = pointAtDistance(length() - step), b = pointAtDistance(length());
  }
  const Vec3 d = b - a;
  const float len = glm::length(d);
  // Points that coincide, as on a path with a single point, have no direction to normalize.
  return len > 1e-6f ? d / len : math::forward;
}

}  // namespace marevo
