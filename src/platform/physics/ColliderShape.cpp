// Shape geometry: closest points, overlap depth along the separating direction, ray entry.
// Boxes are oriented; capsule-box uses the convexity of the box's signed distance along the segment.
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marevo {

namespace {

// Computes contacts, ray hits, bounds and nearest points for spheres, oriented boxes and capsules
// in world space. The factories fill a plain value tagged by kind, and the methods switch on that
// tag. A capsule is a sphere swept along a core segment, so touches picks one point on the segment
// and runs a sphere test there; box against box needs a separating-axis search instead. The
// contact helpers give a normal that pushes their first shape out of the second, and flipped
// reverses it where touches had to swap the pair.
constexpr float kEpsilon = 1e-6f;
constexpr float kSlop = ColliderShape::kContactSlop;

float closestT(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment shorter than kEpsilon counts as the point a, which avoids dividing by a vanishing
  // length.
  if (len2 < kEpsilon * kEpsilon) return 0;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) { return a + (b - a) * closestT(p, a, b); }

// Closest points between segments p1-q1 and p2-q2.
void closestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0;
  float t = 0;
  // A tiny squared length marks a segment as a point: its parameter stays 0 and only the other is
  // solved, so a and e are never near zero as divisors.
  if (a <= kEpsilon && e <= kEpsilon) {
    s = t = 0;
  } else if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // denom is a * e times the squared sine of the angle between the segments, so the threshold
      // is independent of their lengths. Near-parallel segments have no clear single closest pair,
      // so s starts at 0 and t follows from it.
      s = denom > kEpsilon * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // t was solved for an endless second line. Once it is cut to an end, s has to be solved
      // again for that end: p2 here, q2 in the branch below.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vec3 toLocal(const ColliderShape& box, const Vec3& p) {
  // The axes are unit length and perpendicular, so three dot products undo the rotation.
  const Vec3 d = p - box.center;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vec3 toWorld(const ColliderShape& box, const Vec3& l) {
  return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

// Negative inside; convex in p, which the capsule-box search relies on.
float boxSignedDistance(const ColliderShape& box, const Vec3& p) {
  // q is how far p lies past the faces on each axis. With half extents of 1, local (3, 0, 0) gives
  // (2, -1, -1) and distance 2; (0.5, 0, 0) gives (-0.5, -1, -1) and distance -0.5.
  const Vec3 q = glm::abs(toLocal(box, p)) - box.halfExtents;
  const float outside = glm::length(glm::max(q, Vec3(0)));
  const float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
  return outside + inside;
}

bool sphereSphere(const Vec3& ca, float ra, const Vec3& cb, float rb, ShapeContact* out) {
  const Vec3 d = ca - cb;
  const float dist2 = glm::dot(d, d);
  // The slop widens the test but not the depth, so a hit can carry a slightly negative depth:
  // radii summing to 1 at distance 1.00005 give -0.00005.
  const float reach = ra + rb + kSlop;
  if (dist2 > reach * reach) return false;
  if (out) {
    const float dist = std::sqrt(dist2);
    // Coinciding centres offer no direction, so a fixed one avoids a division by zero.
    out->normal = dist > kEpsilon ? d / dist : math::up;
    out->depth = ra + rb - dist;
    out->point = cb + out->normal * rb;
  }
  return true;
}

bool sphereBox(const Vec3& p, float r, const ColliderShape& box, ShapeContact* out) {
  const Vec3 l = toLocal(box, p);
  const Vec3& h = box.halfExtents;
  const Vec3 clamped = glm::clamp(l, -h, h);
  // Clamping changes l only when the centre is outside the box. A centre exactly on a face takes
  // the inside branch, which still yields a usable face normal.
  if (clamped != l) {
    const Vec3 q = toWorld(box, clamped);
    const Vec3 d = p - q;
    const float dist2 = glm::dot(d, d);
    const float reach = r + kSlop;
    if (dist2 > reach * reach) return false;
    if (out) {
      const float dist = std::sqrt(dist2);
      out->normal = dist > kEpsilon ? d / dist : box.axes[1];
      out->depth = r - dist;
      out->point = q;
    }
    return true;
  }
  if (out) {
    // Centre inside: leave through the nearest face.
    int axis = 0;
    float pen = h.x - std::abs(l.x);
    for (int i = 1; i < 3; ++i) {
      const float pi = h[i] - std::abs(l[i]);
      if (pi < pen) {
        pen = pi;
        axis = i;
      }
    }
    out->normal = box.axes[axis] * (l[axis] >= 0 ? 1.0f : -1.0f);
    // The centre travels pen to reach the face and r more to clear it. With half extents of 1,
    // local centre (0.8, 0, 0) and r = 0.5, pen is 0.2 and depth 0.7.
    out->depth = r + pen;
    out->point = p + out->normal * pen;
  }
  return true;
}

// Parameter along a-b of the point deepest in (or nearest to) the box.
float segmentBoxT(const Vec3& a, const Vec3& b, const ColliderShape& box) {
  if (glm::dot(b - a, b - a) < kEpsilon * kEpsilon) return 0;
  // Golden-section search: convexity means the lower probe tells which end can be dropped. Since g
  // * g = 1 - g, the surviving probe already sits where the next round needs it, and each round
  // costs one new evaluation. The first probes are at about 0.382 and 0.618.
  constexpr float g = 0.6180340f;
  float lo = 0;
  float hi = 1;
  float x1 = hi - g * (hi - lo);
  float x2 = lo + g * (hi - lo);
  float f1 = boxSignedDistance(box, glm::mix(a, b, x1));
  float f2 = boxSignedDistance(box, glm::mix(a, b, x2));
  for (int i = 0; i < 32; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = boxSignedDistance(box, glm::mix(a, b, x1));
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = boxSignedDistance(box, glm::mix(a, b, x2));
    }
  }
  // 32 rounds narrow [0, 1] to about 2e-7, ends included.
  return (lo + hi) * 0.5f;
}

// Separating-axis test over the three face normals of each box and the nine cross products of
// their edges. One gap wider than the slop proves the boxes apart; otherwise the axis of least
// overlap becomes the push direction.
bool boxBox(const ColliderShape& a, const ColliderShape& b, ShapeContact* out) {
  const Vec3 d = a.center - b.center;
  float best = std::numeric_limits<float>::max();
  Vec3 bestAxis = math::up;
  auto test = [&](Vec3 axis, float bias) {
    const float len2 = glm::dot(axis, axis);
    if (len2 < 1e-8f) return true;  // parallel edges: the face axes decide
    axis /= std::sqrt(len2);
    float ra = 0;
    float rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.halfExtents[i] * std::abs(glm::dot(a.axes[i], axis));
      rb += b.halfExtents[i] * std::abs(glm::dot(b.axes[i], axis));
    }
    const float dist = glm::dot(d, axis);
    const float overlap = ra + rb - std::abs(dist);
    if (overlap < -kSlop) return false;
    // The bias counts against edge axes: an edge overlap of 0.0495 scores 0.0505 and loses to a
    // face overlap of 0.0500. On a tie the earlier axis stays.
    if (overlap + bias < best) {
      best = overlap + bias;
      bestAxis = dist >= 0 ? axis : -axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axes[i], 0) || !test(b.axes[i], 0)) return false;
  // Edge axes win only when clearly shallower, so flat contacts push along a face normal.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(a.axes[i], b.axes[j]), 1e-3f)) return false;
  if (out) {
    out->normal = bestAxis;
    float ra = 0;
    float rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.halfExtents[i] * std::abs(glm::dot(a.axes[i], bestAxis));
      rb += b.halfExtents[i] * std::abs(glm::dot(b.axes[i], bestAxis));
    }
    // best may include the bias, so the depth is measured afresh. bestAxis already points from b
    // towards a, so no absolute value is needed.
    out->depth = ra + rb - glm::dot(d, bestAxis);
    out->point = (b.closestPoint(a.center) + a.closestPoint(b.center)) * 0.5f;
  }
  return true;
}

bool sphereAgainst(const Vec3& p, float r, const ColliderShape& other, ShapeContact* out) {
  switch (other.kind) {
    case ShapeKind::Sphere:
      return sphereSphere(p, r, other.center, other.radius, out);
    case ShapeKind::Capsule:
      return sphereSphere(p, r, closestOnSegment(p, other.segmentA, other.segmentB), other.radius, out);
    case ShapeKind::Box:
      return sphereBox(p, r, other, out);
  }
  return false;
}

// Swapping the shapes affects only the normal; point and depth hold either way.
bool flipped(bool hit, ShapeContact* out) {
  if (hit && out) out->normal = -out->normal;
  return hit;
}

bool raySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float maxDistance, float& t, Vec3& n) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d);
  // With a unit d the quadratic's leading factor is 1 and drops out. From 5 units away, aimed at
  // the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1 and hit = 4.
  const float cc = glm::dot(m, m) - r * r;
  if (cc < 0 || b > 0) return false;  // starts inside, or points away
  const float disc = b * b - cc;
  if (disc < 0) return false;
  const float hit = std::max(0.0f, -b - std::sqrt(disc));
  if (hit > maxDistance) return false;
  t = hit;
  const Vec3 out = o + d * hit - c;
  const float len = glm::length(out);
  n = len > kEpsilon ? out / len : -d;
  return true;
}

bool rayBox(const ColliderShape& box, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) {
  const Vec3 lo = toLocal(box, o);
  const Vec3 ld{glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
  const Vec3& h = box.halfExtents;
  if (std::abs(lo.x) < h.x && std::abs(lo.y) < h.y && std::abs(lo.z) < h.z) return false;
  float tmin = 0;
  float tmax = maxDistance;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it either misses outright or
    // leaves the decision to the other axes.
    if (std::abs(ld[i]) < 1e-9f) {
      if (std::abs(lo[i]) > h[i]) return false;
      continue;
    }
    const float inv = 1.0f / ld[i];
    float t1 = (-h[i] - lo[i]) * inv;
    float t2 = (h[i] - lo[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The ray enters the box at the latest entry and leaves at the earliest exit. With half extent
    // 1, local start -3 and direction +1, t1 = 2 and t2 = 4. As tmax starts at maxDistance, a box
    // beyond reach fails the same comparison.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0) {
    // Starts on the surface, heading in: the face it stands on.
    axis = 0;
    for (int i = 1; i < 3; ++i)
      if (std::abs(lo[i]) - h[i] > std::abs(lo[axis]) - h[axis]) axis = i;
    n = box.axes[axis] * (lo[axis] >= 0 ? 1.0f : -1.0f);
  } else {
    n = box.axes[axis] * (ld[axis] > 0 ? -1.0f : 1.0f);
  }
  t = tmin;
  return true;
}

bool rayCapsule(const ColliderShape& cap, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) {
  const Vec3& a = cap.segmentA;
  const Vec3& b = cap.segmentB;
  const float r = cap.radius;
  // Tested against the whole core, because raySphere rejects only origins inside an end sphere and
  // not those in the middle of the capsule.
  const Vec3 toCore = o - closestOnSegment(o, a, b);
  if (glm::dot(toCore, toCore) < r * r) return false;
  float best = std::numeric_limits<float>::max();
  float ht = 0;
  Vec3 hn{0};
  if (raySphere(o, d, a, r, maxDistance, ht, hn) && ht < best) {
    best = ht;
    n = hn;
  }
  if (raySphere(o, d, b, r, maxDistance, ht, hn) && ht < best) {
    best = ht;
    n = hn;
  }
  const Vec3 ab = b - a;
  const float len = glm::length(ab);
  if (len > kEpsilon) {
    const Vec3 u = ab / len;
    const Vec3 m = o - a;
    const float md = glm::dot(m, u);
    const float dd = glm::dot(d, u);
    // Dropping the part along the core reduces the side wall to a circle. dp is shorter than 1 for
    // a slanted ray, so qa must stay in the quadratic.
    const Vec3 mp = m - u * md;
    const Vec3 dp = d - u * dd;
    const float qa = glm::dot(dp, dp);
    const float qb = glm::dot(mp, dp);
    const float qc = glm::dot(mp, mp) - r * r;
    if (qa > 1e-12f) {
      const float disc = qb * qb - qa * qc;
      if (disc >= 0) {
        const float hit = (-qb - std::sqrt(disc)) / qa;
        const float s = md + dd * hit;
        // s outside 0 to len lies on the endless cylinder past the capsule, where the end spheres
        // decide. An end-sphere hit buried inside the capsule loses, as the outer surface is met
        // sooner.
        if (hit >= 0 && hit <= maxDistance && s >= 0 && s <= len && hit < best) {
          best = hit;
          n = glm::normalize(mp + dp * hit);
        }
      }
    }
  }
  if (best > maxDistance) return false;
  t = best;
  return true;
}

}  // namespace

ColliderShape ColliderShape::sphere(const Vec3& center, float radius) {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

ColliderShape ColliderShape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.halfExtents = halfExtents;
  // glm stores columns, so m[i] is the box's rotated axis i. The rotation must be a unit
  // quaternion for the axes to have unit length.
  const glm::mat3 m = glm::mat3_cast(rotation);
  s.axes[0] = m[0];
  s.axes[1] = m[1];
  s.axes[2] = m[2];
  return s;
}

ColliderShape ColliderShape::capsule(const Vec3& a, const Vec3& b, float radius) {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = (a + b) * 0.5f;
  s.segmentA = a;
  s.segmentB = b;
  s.radius = radius;
  return s;
}

Aabb ColliderShape::bounds() const {
  switch (kind) {
    case ShapeKind::Sphere:
      return {center - Vec3(radius), center + Vec3(radius)};
    case ShapeKind::Capsule:
      return {glm::min(segmentA, segmentB) - Vec3(radius), glm::max(segmentA, segmentB) + Vec3(radius)};
    case ShapeKind::Box: {
      // Each world axis sums the reach of all three box axes. Half extents of 1 turned 45 degrees
      // about y reach 0.707 + 0.707 = 1.414 along x.
      const Vec3 e =
          glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
      return {center - e, center + e};
    }
  }
  return {center, center};
}

bool ColliderShape::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                            Vec3& normal) const {
  switch (kind) {
    case ShapeKind::Sphere:
      return raySphere(origin, direction, center, radius, maxDistance, distance, normal);
    case ShapeKind::Box:
      return rayBox(*this, origin, direction, maxDistance, distance, normal);
    case ShapeKind::Capsule:
      return rayCapsule(*this, origin, direction, maxDistance, distance, normal);
  }
  return false;
}

bool ColliderShape::touches(const ColliderShape& other, ShapeContact* contact) const {
  switch (kind) {
    case ShapeKind::Sphere:
      return sphereAgainst(center, radius, other, contact);
    case ShapeKind::Capsule:
      switch (other.kind) {
        case ShapeKind::Sphere:
          return flipped(sphereAgainst(other.center, other.radius, *this, contact), contact);
        case ShapeKind::Capsule: {
          Vec3 c1{0};
          Vec3 c2{0};
          // The cores' closest points decide: spheres placed there touch exactly when the capsules
          // do.
          closestBetweenSegments(segmentA, segmentB, other.segmentA, other.segmentB, c1, c2);
          return sphereSphere(c1, radius, c2, other.radius, contact);
        }
        case ShapeKind::Box:
          return sphereBox(glm::mix(segmentA, segmentB, segmentBoxT(segmentA, segmentB, other)), radius, other,
                           contact);
      }
      return false;
    case ShapeKind::Box:
      switch (other.kind) {
        case ShapeKind::Sphere:
          return flipped(sphereBox(other.center, other.radius, *this, contact), contact);
        case ShapeKind::Capsule: {
          const Vec3 p = glm::mix(other.segmentA, other.segmentB, segmentBoxT(other.segmentA, other.segmentB, *this));
          return flipped(sphereBox(p, other.radius, *this, contact), contact);
        }
        case ShapeKind::Box:
          return boxBox(*this, other, contact);
      }
      return false;
  }
  return false;
}

Vec3 ColliderShape::closestPoint(const Vec3& p) const {
  Vec3 core = center;
  switch (kind) {
    case ShapeKind::Box:
      return toWorld(*this, glm::clamp(toLocal(*this, p), -halfExtents, halfExtents));
    case ShapeKind::Capsule:
      core = closestOnSegment(p, segmentA, segmentB);
      break;
    case ShapeKind::Sphere:
      break;
  }
  const Vec3 d = p - core;
  const float len = glm::length(d);
  // Points inside return unchanged. This also catches p on the core, where len is 0 and the
  // division below would fail.
  if (len <= radius) return p;
  return core + d * (radius / len);
}

}  // namespace marevo
