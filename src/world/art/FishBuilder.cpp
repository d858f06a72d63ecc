// Fish models from a table of body shapes, painted per face by the skin's pattern.
#include "world/art/FishBuilder.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <vector>

namespace marevo {

namespace {
// Turns a look into triangles in a MeshBuilder: a row of the shape table gives the proportions,
// and the look gives the colours, pattern and length. For everything but the turtle, a tube is
// laid along the spine and painted first, and its rings are then used to place fins, tail, eyes
// and spikes, so the body has to come before them. The turtle is put together from ellipsoids, a
// cone and fans instead. The swim channel is written last, because it measures the finished model
// from front to back. The same look, seed and detail give the same model.
constexpr float kPi = 3.14159265359f;
// The full-detail grid; patterns are laid out on it whatever the detail.
constexpr int kGrid = 12;

using Shape = FishBuilder::Shape;
using Tail = FishBuilder::Tail;
using Special = FishBuilder::Special;

// name, height, width, peak, nose, stem, bodyFraction, tail, tailSize, fork, dorsal, dorsalLength,
// anal, pectoral, eye, eyesOnTop, spikes, swim, special
const std::array<Shape, 10> kShapes = {{
    {"round", 0.27f, 0.15f, 0.42f, 0.30f, 0.18f, 0.74f, Tail::Round, 0.19f, 0.2f, 0.12f, 0.35f, 0.08f, 0.11f, 0.06f,
     false, 0, 1.0f, Special::None},
    {"slim", 0.14f, 0.09f, 0.35f, 0.15f, 0.14f, 0.77f, Tail::Fork, 0.19f, 0.65f, 0.07f, 0.55f, 0.05f, 0.08f, 0.045f,
     false, 0, 1.0f, Special::None},
    {"tall", 0.37f, 0.08f, 0.40f, 0.22f, 0.12f, 0.70f, Tail::Fork, 0.2f, 0.35f, 0.24f, 0.45f, 0.18f, 0.1f, 0.05f, false,
     0, 0.9f, Special::None},
    {"long", 0.085f, 0.075f, 0.50f, 0.25f, 0.30f, 0.84f, Tail::Round, 0.11f, 0.0f, 0.05f, 0.7f, 0.04f, 0.06f, 0.04f,
     false, 0, 1.2f, Special::None},
    {"flat", 0.07f, 0.25f, 0.45f, 0.35f, 0.12f, 0.80f, Tail::Round, 0.13f, 0.1f, 0.03f, 0.8f, 0.03f, 0.05f, 0.045f,
     true, 0, 0.8f, Special::None},
    {"puffer", 0.30f, 0.28f, 0.50f, 0.45f, 0.22f, 0.80f, Tail::Round, 0.14f, 0.1f, 0.06f, 0.2f, 0.05f, 0.1f, 0.07f,
     false, 14, 0.7f, Special::None},
    {"ray", 0.06f, 0.22f, 0.40f, 0.20f, 0.10f, 0.55f, Tail::Whip, 0.02f, 0.0f, 0.0f, 0.1f, 0.0f, 0.55f, 0.04f, true, 0,
     0.6f, Special::Ray},
    {"turtle", 0.17f, 0.34f, 0.50f, 0.50f, 0.50f, 0.90f, Tail::Round, 0.05f, 0.0f, 0.0f, 0.1f, 0.0f, 0.34f, 0.045f,
     false, 0, 0.25f, Special::Turtle},
    {"seahorse", 0.11f, 0.09f, 0.30f, 0.50f, 0.15f, 1.00f, Tail::Round, 0.0f, 0.0f, 0.09f, 0.25f, 0.0f, 0.05f, 0.05f,
     false, 0, 0.35f, Special::Seahorse},
    {"shark", 0.13f, 0.11f, 0.35f, 0.08f, 0.12f, 0.72f, Tail::Crescent, 0.28f, 0.7f, 0.17f, 0.18f, 0.04f, 0.2f, 0.03f,
     false, 0, 1.0f, Special::None},
}};

float envelope(const Shape& s, float u) {
  const float f = u < s.peak ? 0.5f * u / s.peak : 0.5f + 0.5f * (u - s.peak) / (1.0f - s.peak);
  // In float, sin(kPi) comes out a hair below zero, and a negative base with a fractional power is
  // NaN; the max keeps the last ring finite.
  const float e = std::pow(std::max(0.0f, std::sin(kPi * f)), 0.6f);
  return u < s.peak ? s.nose + (1.0f - s.nose) * e : s.stem + (1.0f - s.stem) * e;
}

// The spine: ring centres from the nose (u = 0) to the tail stem (u = 1).
Vec3 spine(const Shape& s, float length, float u) {
  // What is left over belongs to the tail fin: "round" ends its body at z = 0.5 - 0.74 = -0.24 of
  // the length.
  const float bodyLength = s.bodyFraction * length;
  if (s.special == Special::Seahorse) {
    // Upright, head forward at the top, the tail curling under.
    const float y = length * (0.45f - 0.95f * u);
    // The sine bows the trunk back by 0.10 of the length at u = 0.5. Past u = 0.65 the squared
    // term takes over and brings the tail end forward to +0.18 at u = 1; the max keeps it out of
    // the upper body.
    const float z = -length * (0.10f * std::sin(kPi * u) - 0.18f * std::pow(std::max(0.0f, u - 0.65f) / 0.35f, 2));
    return {0, y, z};
  }
  return {0, 0, length * 0.5f - u * bodyLength};
}

// A single-sided polygon that can be seen from the side its normal points to. The helper axis is
// swapped when the normal is nearly vertical, since a cross product with a parallel vector would
// have no direction.
void disc(MeshBuilder& b, const Vec3& c, const Vec3& normal, float r, const Color& col, int n = 6) {
  const Vec3 nn = glm::normalize(normal);
  const Vec3 helper = std::abs(nn.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 x = glm::normalize(glm::cross(helper, nn));
  const Vec3 y = glm::cross(nn, x);  // cross(x, y) = nn
  std::vector<Vec3> pts{c};
  for (int i = 0; i <= n; ++i) {
    // i runs to n inclusive, and i % n sends the last point back to angle 0, so the rim closes
    // exactly on its first point.
    const float a = 2 * kPi * static_cast<float>(i % n) / static_cast<float>(n);
    pts.push_back(c + x * (r * std::cos(a)) + y * (r * std::sin(a)));
  }
  b.fan(pts, col, false);
}

// Colour of one face. k and j are its cell along and around the body on the full-detail grid, u is
// its place from nose to tail, and yn its height from -1 at the belly to 1 at the back. A pattern
// name that matches no branch leaves the plain body colour, and the back and belly shading goes on
// top of whichever pattern was chosen.
Color patternColor(const FishLook& look, int seed, int k, int j, float u, float yn) {
  Color c = look.body;
  const std::string& p = look.pattern;
  if (p == "stripes") {
    if (j % 2 == 0 && std::abs(yn) < 0.9f && u > 0.12f) c = look.accent;
  } else if (p == "bands") {
    if (k == 3 || k == 6 || k == 9) c = look.accent;
  } else if (p == "spots") {
    // The hash is spread over 0 to 1, so roughly three cells in ten become spots; the seed decides
    // which, and the nose and belly stay plain.
    if (MeshBuilder::hash(k, j, seed) < 0.3f && yn > -0.5f && u > 0.1f) c = look.accent;
  } else if (p == "gradient") {
    c = MeshBuilder::mix(look.body, look.accent, math::clamp01(u * 1.1f));
  } else if (p == "scales") {
    if ((k + j) % 2 == 0) c = MeshBuilder::mix(MeshBuilder::shade(look.body, 0.75f), look.accent, 0.2f);
  }
  if (yn > 0.7f) c = MeshBuilder::shade(c, 0.8f);                    // darker back
  if (yn < -0.6f) c = MeshBuilder::mix(c, Color{1, 1, 1, 1}, 0.3f);  // paler belly
  return c;
}

// The body tube, painted; returns the ring data the fins are placed from.
struct Body {
  std::vector<MeshBuilder::Ring> rings;
};

// Builds the rings, hands them to tube() and then recolours the faces that tube() added. The rings
// are returned so that the other parts can find the surface again.
Body body(MeshBuilder& b, const Shape& s, const FishLook& look, int seed, float length, int kRings = kGrid,
          int kSegments = kGrid) {
  Body out;
  for (int k = 0; k < kRings; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(kRings - 1);
    const float du = 0.01f;
    const Vec3 c = spine(s, length, u);
    // The direction of the spine, from two samples 0.01 either side of u. At the ends one sample
    // is clamped to the ring itself, so the difference is one-sided but never zero.
    const Vec3 t = glm::normalize(spine(s, length, std::min(1.0f, u + du)) - spine(s, length, std::max(0.0f, u - du)));
    MeshBuilder::Ring r;
    r.center = c;
    r.x = {1, 0, 0};
    // On a level fish t is -z, which makes r.y point down; on the upright seahorse it points
    // roughly forward. This is why the height below is -sin(a) and why surface() subtracts the y
    // term.
    r.y = glm::cross(t, r.x);  // cross(x, y) = t
    const float e = envelope(s, u);
    r.rx = s.width * length * e;
    r.ry = s.height * length * e;
    if (s.special == Special::Seahorse) {
      // Thin tail, big head.
      const float taper = u < 0.25f ? 1.0f : 1.0f - 0.85f * (u - 0.25f) / 0.75f;
      r.rx = s.width * length * taper;
      r.ry = s.height * length * taper * (u < 0.6f ? 1.2f : 0.9f);
      // A rounded crown rather than a cut-off tube.
      if (u < 0.15f) {
        // The factor grows from 0.35 at u = 0 to 1 at u = 0.15, steeply at first because of the
        // root, which gives a dome.
        const float crown = 0.35f + 0.65f * std::sqrt(u / 0.15f);
        r.rx *= crown;
        r.ry *= crown;
      }
    }
    r.color = look.body;
    out.rings.push_back(r);
  }
  const int firstVertex = b.vertexCount();
  const int firstFace = b.triangleCount();
  b.tube(out.rings, kSegments, true, true, s.special == Special::Seahorse ? 0.035f * length : 0.05f * length);
  for (int f = firstFace; f < b.triangleCount(); ++f) {
    // tube() starts both triangles of a quad at corner (ring k, segment j), so the first index of
    // a face is enough to recover its cell. A change to the vertex order there breaks the painting
    // here.
    const int v = static_cast<int>(b.face(f).a) - firstVertex;
    int k = v / kSegments, j = v % kSegments;
    if (k >= kRings) {  // a cap centre
      // The two cap centres follow the ring vertices, the nose first and then the stem. A centre
      // has no segment of its own, so j comes from the face's second vertex, which lies on the
      // rim.
      k = v == kRings * kSegments ? 0 : kRings - 1;
      j = static_cast<int>(b.face(f).b - static_cast<std::uint32_t>(firstVertex)) % kSegments;
    }
    const float a = 2 * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(kSegments);
    const float yn = -std::sin(a);
    const float u = static_cast<float>(k) / static_cast<float>(kRings - 1);
    // Scales the ring to the full grid so that bands and spots keep their places along the fish:
    // with 7 rings, k = 3 gives u = 0.5 and grid ring 6.
    const int gk = static_cast<int>(std::lround(u * (kGrid - 1)));
    const int gj = j * kGrid / kSegments;
    // For shapes with eyes on top, belly and back are folded onto positive heights: yn = -1
    // becomes 0.3, so the underside skips the paler belly tint.
    b.face(f).color = patternColor(look, seed, gk, gj, u, s.eyesOnTop ? std::abs(yn) * 0.5f + 0.2f * yn : yn);
  }
  return out;
}

// Point on the body surface at ring k, angle (0 = +x side, pi/2 = top).
Vec3 surface(const Body& bd, int k, float angle) {
  const MeshBuilder::Ring& r = bd.rings[static_cast<size_t>(k)];
  // The minus sign undoes the downward r.y, so pi/2 is the top of a level fish and the back of the
  // seahorse.
  return r.center + r.x * (r.rx * std::cos(angle)) - r.y * (r.ry * std::sin(angle));
}

// Outlines the tail in the vertical plane, starting from a point within the stem. As the fan
// spreads from that point, the notched outlines of Fork and Crescent still split into correct
// triangles.
void tailFin(MeshBuilder& b, const Shape& s, const FishLook& look, const Body& bd, float length) {
  const MeshBuilder::Ring& stem = bd.rings.back();
  const Vec3 c = stem.center + Vec3{0, 0, 0.02f * length};
  // The root sits 0.02 of the length inside the body to hide the joint, and the same 0.02 is added
  // here, so the fin ends exactly at z = -length / 2.
  const float tl = length * (1.0f - s.bodyFraction) + 0.02f * length;
  const float th = s.tailSize * length;
  const Vec3 back{0, 0, -1};
  const Vec3 up{0, 1, 0};
  std::vector<Vec3> pts{c};
  switch (s.tail) {
    case Tail::Fork:
      pts.push_back(c + up * (stem.ry * 0.8f));
      pts.push_back(c + back * tl + up * th);
      // The notch between the lobes: a fork of 0.65 puts it at 1 - 0.39 = 0.61 of the fin's
      // length, and a fork of 0 at the full length.
      pts.push_back(c + back * (tl * (1.0f - 0.6f * s.fork)) + up * (th * 0.15f));
      pts.push_back(c + back * (tl * (1.0f - 0.6f * s.fork)) - up * (th * 0.15f));
      pts.push_back(c + back * tl - up * th);
      pts.push_back(c - up * (stem.ry * 0.8f));
      break;
    case Tail::Round:
      pts.push_back(c + up * (stem.ry * 0.8f));
      for (int i = 0; i <= 4; ++i) {
        const float a = 1.2f - 0.6f * static_cast<float>(i);  // from above to below the stem
        pts.push_back(c + back * (tl * (0.6f + 0.4f * std::cos(a))) + up * (th * std::sin(a)));
      }
      pts.push_back(c - up * (stem.ry * 0.8f));
      break;
    case Tail::Crescent:
      pts.push_back(c + up * (stem.ry * 0.9f));
      pts.push_back(c + back * tl + up * th);
      pts.push_back(c + back * (tl * 0.45f));
      pts.push_back(c + back * (tl * 0.8f) - up * (th * 0.6f));
      pts.push_back(c - up * (stem.ry * 0.9f));
      break;
    case Tail::Whip: {
      // The whip has a length of its own and takes no account of tl or tailSize; on "ray" the tip
      // lands at -0.58 of the length, a little beyond the usual end.
      const Vec3 tip = c + back * (length * 0.55f);
      b.cone(c, tip, stem.rx * 0.6f + 0.01f * length, 3, look.fins);
      return;
    }
  }
  b.fan(pts, look.fins, true);
}

// Each fin is a double-sided triangle with two corners on the body, and a size of 0 in the table
// leaves that fin out. The ring numbers are worked out from fractions so that they hold for both
// levels of detail.
void fins(MeshBuilder& b, const Shape& s, const FishLook& look, const Body& bd, float length) {
  const int kRings = static_cast<int>(bd.rings.size());
  const Vec3 up{0, 1, 0};
  const Vec3 back{0, 0, -1};
  // The dorsal fin is centred on the body and kept off the first and last rings. With 12 rings and
  // a dorsalLength of 0.35, k0 = int(3.575) = 3 and k1 = int(7.425) + 1 = 8.
  const int k0 = std::max(1, static_cast<int>((0.5f - s.dorsalLength * 0.5f) * (kRings - 1)));
  const int k1 = std::min(kRings - 2, static_cast<int>((0.5f + s.dorsalLength * 0.5f) * (kRings - 1)) + 1);
  if (s.dorsal > 0) {
    // Both root corners are sunk slightly into the body, so no gap shows where the flat fin meets
    // the faceted tube.
    const Vec3 a = surface(bd, k0, kPi / 2) - up * 0.01f * length;
    const Vec3 c = surface(bd, k1, kPi / 2) - up * 0.01f * length;
    const Vec3 tip = surface(bd, (k0 + 2 * k1) / 3, kPi / 2) + up * (s.dorsal * length) + back * (0.08f * length);
    b.fan({a, tip, c}, look.fins, true);
    if (s.tail == Tail::Crescent) {  // the small second dorsal of a shark
      const Vec3 a2 = surface(bd, kRings - 3, kPi / 2);
      const Vec3 c2 = surface(bd, kRings - 2, kPi / 2);
      b.fan({a2, a2 + up * (s.dorsal * 0.35f * length) + back * (0.05f * length), c2}, look.fins, true);
    }
  }
  if (s.anal > 0) {
    // Rings ka - 1 and ka + 1 are both read below, so ka stops at kRings - 3 to stay clear of the
    // stem ring.
    const int ka = std::min(kRings - 3, k1);
    const Vec3 a = surface(bd, ka - 1, -kPi / 2);
    const Vec3 c = surface(bd, ka + 1, -kPi / 2);
    b.fan({a, c, c - up * (s.anal * length) + back * (0.04f * length)}, look.fins, true);
  }
  if (s.pectoral > 0) {
    const float last = static_cast<float>(kRings - 1);
    const int kp = static_cast<int>(std::lround((s.special == Special::Ray ? 0.18f : 0.27f) * last));
    const int kq = static_cast<int>(std::lround((s.special == Special::Ray ? 0.64f : 0.45f) * last));
    for (float side : {1.0f, -1.0f}) {
      const float ang = side > 0 ? -0.3f : kPi + 0.3f;
      const Vec3 root = surface(bd, kp, ang);
      // With few rings the two fractions could round to the same ring; kp + 1 keeps the root from
      // shrinking to a point.
      const Vec3 root2 = surface(bd, std::max(kp + 1, kq), ang);
      const Vec3 out = Vec3{side, 0, 0} * (s.pectoral * length) + back * (s.pectoral * 0.6f * length);
      if (s.special == Special::Ray) {
        b.fan({root, root + out + Vec3{0, 0, 0.1f * length}, root2}, look.fins, true);
      } else {
        b.fan({root, root + out - up * (0.03f * length), root2}, look.fins, true);
      }
    }
  }
}

// Each eye is a white disc with a smaller dark one above it, on ring 2 of 12 or ring 1 of 7. The
// seahorse uses ring 1, the ring its snout is measured from.
void eyes(MeshBuilder& b, const Shape& s, const Body& bd, float length) {
  const int k = s.special == Special::Seahorse
                    ? 1
                    : std::max(1, static_cast<int>(std::lround(0.18f * static_cast<float>(bd.rings.size() - 1))));
  const float r = s.eye * length;
  for (float side : {1.0f, -1.0f}) {
    const float ang = s.eyesOnTop ? (side > 0 ? kPi * 0.35f : kPi * 0.65f) : (side > 0 ? 0.35f : kPi - 0.35f);
    const Vec3 p = surface(bd, k, ang);
    Vec3 n = glm::normalize(Vec3{side, s.eyesOnTop ? 1.2f : 0.25f, 0.3f});
    disc(b, p + n * (0.004f * length), n, r, Color{1, 1, 1, 1});
    // Raised 0.012 of the length against 0.004 for the white, so the two flat discs do not fight
    // for the same depth; the shift along z makes the fish look ahead.
    disc(b, p + n * (0.012f * length) + Vec3{0, 0, 0.1f * r}, n, r * 0.55f, Color{0.04f, 0.04f, 0.06f, 1});
  }
}

// Scatters cones by hash, so a given seed puts them in the same places each time. The size is the
// height above the skin as a fraction of the length.
void spikes(MeshBuilder& b, const Shape& s, const FishLook& look, const Body& bd, float length, int seed, float size) {
  const int kRings = static_cast<int>(bd.rings.size());
  for (int i = 0; i < s.spikes; ++i) {
    // With 12 rings this gives rings 2 to 8, and with 7 rings 2 or 3, which keeps spikes off the
    // nose and the stem. It needs more than 5 rings.
    const int k = 2 + static_cast<int>(MeshBuilder::hash(i, 1, seed) * (kRings - 5));
    const float ang = 2 * kPi * MeshBuilder::hash(i, 2, seed);
    const MeshBuilder::Ring& r = bd.rings[static_cast<size_t>(k)];
    const Vec3 p = surface(bd, k, ang);
    const Vec3 n = glm::normalize(p - r.center);
    b.cone(p - n * (0.01f * length), p + n * (size * length), 0.025f * length, 3, look.fins);
  }
}

// Takes no Shape: the proportions are fixed here, and of the table row only special and swim count
// for a turtle.
void turtle(MeshBuilder& b, const FishLook& look, int seed, float length, bool low) {
  // Shell: a dome painted by the pattern; belly plate, head, flippers.
  const int firstFace = b.triangleCount();
  b.ellipsoid({0, 0.02f * length, 0}, Vec3{0.33f, 0.16f, 0.42f} * length, low ? 8 : 14, low ? 5 : 9, look.body);
  for (int f = firstFace; f < b.triangleCount(); ++f) {
    const Vec3 c = b.faceCenter(f);
    if (c.y < 0) {
      b.face(f).color = look.accent;
      continue;
    }
    // Cuts the shell into an 8 by 8 grid seen from above, so the pattern follows position and not
    // the ellipsoid's own segments. A face at z = 0 falls in row int(0.5 * 8) = 4. Height is
    // passed as 0, which leaves out the back and belly shading.
    const int k = static_cast<int>((c.z / length + 0.5f) * 8), j = static_cast<int>((c.x / length + 0.5f) * 8);
    b.face(f).color = patternColor(look, seed, k, j, c.z / length + 0.5f, 0.0f);
  }
  b.ellipsoid({0, 0.03f * length, 0.47f * length}, Vec3{0.09f, 0.08f, 0.11f} * length, low ? 5 : 8, low ? 3 : 5,
              look.accent);
  b.cone({0, 0, -0.4f * length}, {0, -0.01f * length, -0.52f * length}, 0.04f * length, 4, look.fins);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 e{side * 0.07f * length, 0.07f * length, 0.53f * length};
    disc(b, e, Vec3{side, 0.3f, 0.5f}, 0.025f * length, Color{0.04f, 0.04f, 0.06f, 1});
    // Mirroring by side reverses the winding of the outline, which does no harm because the
    // flippers are double-sided.
    b.fan({{side * 0.25f * length, 0, 0.22f * length},
           {side * 0.5f * length, -0.01f * length, 0.2f * length},
           {side * 0.64f * length, -0.02f * length, 0.04f * length},
           {side * 0.28f * length, 0, 0.04f * length}},
          look.fins, true);
    b.fan({{side * 0.22f * length, 0, -0.22f * length},
           {side * 0.38f * length, -0.02f * length, -0.42f * length},
           {side * 0.14f * length, 0, -0.3f * length}},
          look.fins, true);
  }
}
}  // namespace

// The reference points into the constant table, so it stays valid, but a caller that wants other
// proportions has to change a copy.
const FishBuilder::Shape& FishBuilder::shape(std::string_view name) {
  for (const Shape& s : kShapes)
    if (s.name == name) return s;
  spdlog::warn("[art] unknown fish shape \"{}\"; drawing it as \"round\"", name);
  return kShapes[0];
}

// Overwrites the uv of every vertex in the builder, so it belongs after the last part is added: a
// later part would have no weights and could move the ends that u is measured between.
void FishBuilder::writeSwimChannel(MeshBuilder& b, float swim) {
  if (b.vertexCount() == 0) return;
  float zMax = -1e9f, zMin = 1e9f;
  for (int i = 0; i < b.vertexCount(); ++i) {
    zMax = std::max(zMax, b.position(i).z);
    zMin = std::min(zMin, b.position(i).z);
  }
  // The lower limit avoids dividing by zero when all the vertices share one z.
  const float span = std::max(1e-4f, zMax - zMin);
  for (int i = 0; i < b.vertexCount(); ++i) {
    const float u = (zMax - b.position(i).z) / span;
    // The front quarter stays still. At u = 0.625 the base is 0.5, and 0.5 to the power 1.5 is
    // 0.35, then scaled by swim. "long" has a swim of 1.2, so its tail would pass 1 without the
    // min.
    const float w = std::min(1.0f, std::pow(math::clamp01((u - 0.25f) / 0.75f), 1.5f) * swim);
    b.uv(i) = {u, w};
  }
}

MeshBuilder FishBuilder::geometry(const FishLook& look, int seed, Detail detail) {
  const Shape& s = shape(look.shape);
  // A length of 0.05 or less, such as an unset zero, is replaced by 1 so that the model does not
  // collapse.
  const float length = look.length > 0.05f ? look.length : 1.0f;
  const bool low = detail == Detail::Low;
  MeshBuilder b;
  if (s.special == Special::Turtle) {
    turtle(b, look, seed, length, low);
  } else {
    const Body bd = body(b, s, look, seed, length, low ? 7 : kGrid, low ? 6 : kGrid);
    // The seahorse's bodyFraction is 1.0, which leaves no length for a tail fin; its spine already
    // curls into a tail.
    if (s.special != Special::Seahorse) tailFin(b, s, look, bd, length);
    fins(b, s, look, bd, length);
    eyes(b, s, bd, length);
    if (s.special == Special::Seahorse) {
      // Snout forward from the head.
      const Vec3 head = bd.rings[1].center;
      b.cone(head + Vec3{0, 0, 0.05f * length}, head + Vec3{0, -0.04f * length, 0.25f * length}, 0.035f * length, 4,
             look.accent);
    }
    // The table row is constant, so the spike count is halved in a copy: "puffer" goes from 14 to
    // 7 at low detail.
    Shape sp = s;
    if (low) sp.spikes /= 2;
    spikes(b, sp, look, bd, length, seed, 0.06f);
  }
  writeSwimChannel(b, s.swim);
  return b;
}

std::shared_ptr<Mesh> FishBuilder::build(const FishLook& look, int seed, std::string name, Detail detail) {
  return geometry(look, seed, detail).build(std::move(name));
}

// Starts from a copy of the "puffer" row and swells it, so the fins and eyes keep that row's
// sizes. Equal height and width of 0.42 make the cross-section round, and the spikes stand 0.14 of
// the length high against 0.06 on the ordinary model.
MeshBuilder FishBuilder::inflated(const FishLook& look, int seed) {
  FishLook puffed = look;
  puffed.shape = "puffer";
  Shape s = shape("puffer");
  s.height = 0.42f;
  s.width = 0.42f;
  s.nose = 0.6f;
  s.spikes = 26;
  const float length = look.length > 0.05f ? look.length : 1.0f;
  MeshBuilder b;
  const Body bd = body(b, s, puffed, seed, length);
  tailFin(b, s, puffed, bd, length);
  fins(b, s, puffed, bd, length);
  eyes(b, s, bd, length);
  spikes(b, s, puffed, bd, length, seed, 0.14f);
  // Passes 0.3 in place of the row's swim of 0.7, so the ball barely bends.
  writeSwimChannel(b, 0.3f);
  return b;
}

}  // namespace marevo
