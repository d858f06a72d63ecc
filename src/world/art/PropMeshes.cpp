// Scenery and pickup geometry; every random choice comes from the seed, so a model is the same on
// every run.
#include "world/art/PropMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace marevo {

namespace {
constexpr float kPi = 3.14159265359f;
using B = MeshBuilder;

const Color kGold = B::rgb(0xe8a81e);
const Color kGoldDark = B::rgb(0xa86a08);
const Color kWood = B::rgb(0x8a5a2a);
const Color kWoodDark = B::rgb(0x5a3618);

// Picks one of four stones by hash, then varies its brightness. `up` is the y part of the face
// normal; passing 0, as the tunnel does, rules out moss.
Color rockColor(int a, int b, int seed, float up) {
  const Color stones[] = {B::rgb(0x5e5a66), B::rgb(0x6e6454), B::rgb(0x4e5662), B::rgb(0x7a6e5e)};
  // The `% 4` keeps the index inside the array even for a hash of exactly 1, which would otherwise
  // give 4.
  Color c = stones[static_cast<int>(B::hash(a, b, seed) * 4) % 4];
  // Swapped arguments and a shifted seed keep the brightness, 0.85 to 1.15, from following the
  // choice of stone.
  c = B::shade(c, 0.85f + 0.3f * B::hash(b, a, seed + 7));
  if (up > 0.6f) c = B::mix(c, B::rgb(0x4f7a4a), 0.35f);  // moss on top
  return c;
}

// Rings along a direction, for branches, spikes and arms.
void limb(B& b, const Vec3& from, const Vec3& to, float r0, float r1, int segments, const Color& c) {
  // `from` and `to` must differ, since a zero vector can't be normalized.
  const Vec3 d = glm::normalize(to - from);
  // A helper parallel to `d` would make the cross product zero, so steep limbs such as the coral's
  // upright trunk use the x axis instead.
  const Vec3 helper = std::abs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 x = glm::normalize(glm::cross(helper, d));
  // Already of unit length, because `d` and `x` are perpendicular units. cross(x, y) gives `d`
  // back, so the rings face along the limb.
  const Vec3 y = glm::cross(d, x);
  B::Ring a, e;
  a.center = from;
  e.center = to;
  a.x = e.x = x;
  a.y = e.y = y;
  a.rx = a.ry = r0;
  e.rx = e.ry = r1;
  a.color = e.color = c;
  b.tube({a, e}, segments, false, true, r1 * 0.8f);
}
}  // namespace

MeshBuilder PropMeshes::tunnel(int seed) {
  B b;
  const int S = kTunnelSegments, R = kTunnelRings;
  for (int i = 0; i < R; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(R - 1);
    const float z = t * kTunnelLength;
    // With 9 rings, ring 8 hashes as ring 0, which gives both ends the same shared noise.
    const int iw = i % (R - 1);  // the last ring is the first one again
    for (int j = 0; j < S; ++j) {
      const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(S);
      // Whole multiples of `a` close the waves round the tube, and the full turn over `t` makes
      // them match at both ends. The terms peak at 0.06 + 0.04 + 0.035 = 0.135.
      const float shared = 0.06f * std::sin(3 * a + 1.0f) + 0.04f * std::sin(5 * a + 2 * kPi * t + 2.0f) +
                           0.07f * (B::hash(j, iw, 0) - 0.5f);
      // Peaks at 0.05 + 0.05 = 0.10, which with the 0.135 above makes the 0.235 used in the
      // mapping. Larger amplitudes need new mapping constants, or vertices could come inside
      // kTunnelInnerRadius.
      const float own = 0.10f * (B::hash(j, i, seed + 1) - 0.5f) + 0.05f * std::sin(2 * a + 4 * kPi * t + seed);
      const float fade = std::sin(kPi * t) * std::sin(kPi * t);  // the seed's part is 0 at both ends
      // shared + fade * own lies within [-0.235, 0.235]: mapped onto the outward bulge.
      const float r = kTunnelInnerRadius + kTunnelBulge * (shared + fade * own + 0.235f) / 0.47f;
      // A sum of -0.235, 0 or 0.235 gives a radius of 3.72, 4.0 or 4.28. Vertices go in ring by
      // ring, and the face loop relies on that for its index i * S + j.
      b.vertex({r * std::cos(a), r * std::sin(a), z}, Color{1, 1, 1, 1},
               {static_cast<float>(j) / static_cast<float>(S), t});
    }
  }
  for (int i = 0; i + 1 < R; ++i) {
    for (int j = 0; j < S; ++j) {
      // Column 15 joins back to column 0, so no column of vertices is doubled.
      const int j1 = (j + 1) % S;
      const int a = i * S + j, bb = i * S + j1, c = (i + 1) * S + j1, d = (i + 1) * S + j;
      // Seen from inside: the outward winding reversed.
      const float down = -std::sin(2 * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(S));
      // Uses the plain ring index and the seed, so only the shape of the end rings is common to
      // all seeds, not the face colours beside them.
      Color col = rockColor(j, i, seed, 0);
      // `down` is taken at the middle of the strip. Of the 16 strips, 10 to 13 pass: strip 10 lies
      // at 236 degrees and gives 0.83, strip 9 gives only 0.56.
      if (down > 0.7f) col = B::mix(col, B::rgb(0xb8a47a), 0.55f);  // sandy floor
      b.triangle(a, c, bb, col);
      // The slight darkening sets the two halves of a quad apart as separate facets.
      b.triangle(a, d, c, B::shade(col, 0.92f));
    }
  }
  return b;
}

MeshBuilder PropMeshes::rock(int seed, float size, bool boulder) {
  B b;
  // `size` is the full width, hence the half: a boulder of size 2 starts with radii 1.0, 0.85 and
  // 0.9.
  b.ellipsoid({0, 0, 0}, Vec3{1.0f, boulder ? 0.85f : 0.7f, 0.9f} * (0.5f * size), boulder ? 12 : 10, boulder ? 8 : 7,
              Color{1, 1, 1, 1});
  for (int i = 0; i < b.vertexCount(); ++i) {
    // Moves each vertex along its line from the centre to between 0.78 and 1.18 of its distance,
    // so the rock can end up slightly larger than `size`.
    const float k = 0.78f + 0.4f * B::hash(i, 3, seed);
    b.position(i) *= k;
  }
  // Coloured after the vertices have moved, so the moss follows the final slopes.
  for (int f = 0; f < b.triangleCount(); ++f) b.face(f).color = rockColor(f, 1, seed, b.faceNormal(f).y);
  return b;
}

MeshBuilder PropMeshes::pillar(int seed, float height) {
  B b;
  std::vector<B::Ring> rings;
  for (int i = 0; i < 6; ++i) {
    B::Ring r;
    r.center = {0.1f * (B::hash(i, 1, seed) - 0.5f), height * static_cast<float>(i) / 5.0f, 0};
    // cross(x, y) is +y, matching rings that are stacked upwards.
    r.x = {1, 0, 0};
    r.y = {0, 0, -1};
    // The radius is 0.4 to 0.6, and 0.48 to 0.72 for the foot and the head. It doesn't grow with
    // `height`.
    r.rx = r.ry = 0.5f * (0.8f + 0.4f * B::hash(i, 2, seed)) * (i == 0 || i == 5 ? 1.2f : 1.0f);
    rings.push_back(r);
  }
  b.tube(rings, 8, true, true, 0.1f);
  for (int f = 0; f < b.triangleCount(); ++f) b.face(f).color = rockColor(f, 2, seed, b.faceNormal(f).y);
  return b;
}

MeshBuilder PropMeshes::arch(int seed, float radius) {
  // Boulders along a half circle over the run axis.
  B b;
  // Seven rocks at 30 degree steps from one foot to the other. Their size is fixed, so a larger
  // radius spreads them further apart.
  for (int i = 0; i <= 6; ++i) {
    const float a = kPi * static_cast<float>(i) / 6.0f;
    B r = rock(seed + i, 1.3f, false);
    b.append(r, glm::translate(Mat4(1.0f), Vec3{radius * std::cos(a), radius * std::sin(a), 0}));
  }
  return b;
}

MeshBuilder PropMeshes::coral(int seed, float size, const Color* tint) {
  const Color palette[] = {B::rgb(0xff6f91), B::rgb(0xff9a3c), B::rgb(0xb45aff), B::rgb(0xffd23c)};
  // A null `tint` means the seed picks from the palette.
  const Color c = tint ? *tint : palette[static_cast<int>(B::hash(seed, 5, 9) * 4) % 4];
  B b;
  const Vec3 base{0, 0, 0};
  const Vec3 top{0, 0.55f * size, 0};
  limb(b, base, top, 0.09f * size, 0.07f * size, 5, B::shade(c, 0.85f));
  for (int i = 0; i < 4; ++i) {
    // Each branch is jittered inside its own quarter turn, so they can't all bunch on one side:
    // branch 1 with a hash of 0.5 points to 135 degrees.
    const float a = 2 * kPi * (static_cast<float>(i) + B::hash(i, 1, seed)) / 4.0f;
    // Branches leave the trunk between 0.4 and 0.9 of its height, so their open starts lie within
    // it.
    const Vec3 from = top * (0.4f + 0.5f * B::hash(i, 2, seed));
    const Vec3 to = from + Vec3{std::cos(a) * 0.35f, 0.45f, std::sin(a) * 0.35f} * size;
    limb(b, from, to, 0.06f * size, 0.04f * size, 5, B::shade(c, 0.9f + 0.2f * B::hash(i, 3, seed)));
    // The ball's radius of 0.07 exceeds the branch's 0.04 and hides its end.
    b.ellipsoid(to, Vec3{0.07f * size}, 5, 3, B::mix(c, Color{1, 1, 1, 1}, 0.35f));
  }
  return b;
}

MeshBuilder PropMeshes::seaweed(int seed, float height, int blades, const Color* tint) {
  B b;
  const Color c = tint ? *tint : B::rgb(0x3aa05a);
  const int steps = 6;
  for (int k = 0; k < blades; ++k) {
    const float a = 2 * kPi * B::hash(k, 1, seed);
    // The comparison becomes 0 or 1, which puts the first blade at the centre and the others on a
    // circle of radius 0.25.
    const Vec3 root{0.25f * std::cos(a) * static_cast<float>(k > 0), 0,
                    0.25f * std::sin(a) * static_cast<float>(k > 0)};
    const float h = height * (0.7f + 0.3f * B::hash(k, 2, seed));
    // Remembered so that doubleSide starts at this blade; starting from 0 would double the earlier
    // blades again.
    const int firstFace = b.triangleCount();
    int prevL = -1, prevR = -1;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      // Half the blade's width: 0.12 at the root, narrowing to 0.024 at the tip.
      const float w = 0.12f * (1.0f - t * 0.8f);
      const Vec3 mid = root + Vec3{0.12f * std::sin(t * 5 + static_cast<float>(k)), h * t, 0};
      const Color col = B::shade(c, 0.7f + 0.4f * t);
      // u up the blade, w the sway weight: the same channel the fish swim with.
      const int l = b.vertex(mid - Vec3{w, 0, 0}, col, {t, t * t});
      const int r = b.vertex(mid + Vec3{w, 0, 0}, col, {t, t * t});
      // The first row has no row below it to join to.
      if (i > 0) b.quad(prevL, prevR, r, l);
      prevL = l;
      prevR = r;
    }
    b.doubleSide(firstFace);
  }
  return b;
}

MeshBuilder PropMeshes::coin(float radius) {
  // A disc facing the run (+z / -z), gold with a darker rim.
  B b;
  B::Ring back, front;
  back.center = {0, 0, -0.06f * radius};
  front.center = {0, 0, 0.06f * radius};
  back.rx = back.ry = front.rx = front.ry = radius;
  b.tube({back, front}, 16, true, true, 0.05f * radius);
  // The z part of the normal tells the two flat sides from the rim, and alternating shades make
  // the facets of the sides visible.
  for (int f = 0; f < b.triangleCount(); ++f)
    b.face(f).color = std::abs(b.faceNormal(f).z) > 0.5f ? (f % 2 ? kGold : B::shade(kGold, 1.08f)) : kGoldDark;
  return b;
}

MeshBuilder PropMeshes::candy(float size, const Color& c) {
  B b;
  b.ellipsoid({0, 0, 0}, Vec3{size, 0.8f * size, 0.8f * size}, 12, 8, c);
  const Color wrap = B::shade(c, 1.25f);
  for (const float side : {-1.0f, 1.0f}) {
    // The neck lies inside the body, which reaches to 1.0 * size, so no gap shows where the
    // wrapper begins.
    const Vec3 neck{side * 0.95f * size, 0, 0};
    const Vec3 end{side * 1.75f * size, 0, 0};
    b.cone(end, neck, 0.55f * size, 8, wrap, true);
  }
  return b;
}

MeshBuilder PropMeshes::pumpkin(float size, const Color& c) {
  B b;
  // Six lobes round the vertical axis, then the stem.
  for (int k = 0; k < 6; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 6.0f;
    // Lobes reach 0.32 + 0.55 = 0.87 of `size` from the axis and overlap their neighbours; the
    // alternating shades bring out the ribs.
    b.ellipsoid({0.32f * size * std::cos(a), 0, 0.32f * size * std::sin(a)},
                Vec3{0.55f * size, 0.7f * size, 0.55f * size}, 10, 7, B::shade(c, k % 2 ? 0.9f : 1.05f));
  }
  b.cone({0, 0.6f * size, 0}, {0.05f * size, 0.95f * size, 0}, 0.1f * size, 6, B::rgb(0x3a5a1a), true);
  return b;
}

MeshBuilder PropMeshes::carvedPumpkin(float size, const Color& c) {
  B b = pumpkin(size, c);
  // Eyes, nose and a toothy grin just proud of the front lobes, lit from inside.
  const Color glow = B::rgb(0xffd84a);
  // The two front lobes are centred at z = -0.277 * size and reach about -0.83 * size, so this
  // depth must change along with the lobes in pumpkin().
  const float front = -0.82f * size;
  for (float x : {-0.2f, 0.2f})
    b.cone({x * size, 0.12f * size, front}, {x * size, 0.26f * size, front}, 0.09f * size, 3, glow, true);
  b.cone({0, -0.02f * size, front - 0.02f * size}, {0, 0.08f * size, front - 0.02f * size}, 0.05f * size, 3, glow,
         true);
  // The k * k term lifts the corners into a grin: the middle tooth sits at -0.2 * size, the outer
  // ones at -0.14 * size. Odd teeth are shorter.
  for (int k = -2; k <= 2; ++k) {
    const float x = 0.11f * size * static_cast<float>(k);
    const float y = -0.2f * size + 0.03f * size * static_cast<float>(k * k) * 0.5f;
    // The centre is set back by 0.03 and the half-depth is 0.04, so 0.01 * size stands out in
    // front.
    b.box({x, y, front + 0.03f * size}, {0.045f * size, (k % 2 ? 0.035f : 0.06f) * size, 0.04f * size}, glow);
  }
  return b;
}

MeshBuilder PropMeshes::candle(float size) {
  B b;
  const Color wax = B::rgb(0xf2e6c8);
  b.cone({0, 0, 0}, {0, 0.55f * size, 0}, 0.12f * size, 8, wax, true);
  b.cone({0, 0.55f * size, 0}, {0, 0.58f * size, 0}, 0.12f * size, 8, B::shade(wax, 0.9f), true);  // the top's rim
  // Drips down the side.
  for (int k = 0; k < 3; ++k) {
    // Steps of 2.1 radians, about 120 degrees, spread the three drips round the candle, each lower
    // than the last.
    const float a = 2.1f * static_cast<float>(k) + 0.4f;
    b.ellipsoid(
        {0.12f * size * std::cos(a), (0.42f - 0.08f * static_cast<float>(k)) * size, 0.12f * size * std::sin(a)},
        Vec3{0.035f * size, 0.09f * size, 0.035f * size}, 5, 4, wax);
  }
  // Spans 0.58 to 0.68 of `size`, from the top of the rim into the flame, which begins at 0.63.
  b.box({0, 0.63f * size, 0}, {0.012f * size, 0.05f * size, 0.012f * size}, B::rgb(0x2a2420));  // wick
  b.ellipsoid({0, 0.74f * size, 0}, Vec3{0.05f * size, 0.11f * size, 0.05f * size}, 6, 5, B::rgb(0xffb23a));
  b.ellipsoid({0, 0.72f * size, 0}, Vec3{0.028f * size, 0.06f * size, 0.028f * size}, 5, 4, B::rgb(0xfff2a0));
  return b;
}

MeshBuilder PropMeshes::cobweb(float size) {
  B b;
  const Color silk = B::rgb(0xdcdce6);
  const int spokes = 8;
  const float r = 0.5f * size, t = 0.012f * size;
  // A thread from p0 to p1 in the web's plane (x-z).
  auto thread = [&b, &silk, t](const Vec3& p0, const Vec3& p1) {
    B piece;
    // Built along x and centred on the origin. Boxes take half-extents, hence half the thread's
    // length.
    piece.box({0, 0, 0}, {glm::length(p1 - p0) * 0.5f, t, t}, silk);
    const float along = std::atan2(p1.z - p0.z, p1.x - p0.x);
    // The turn is applied before the move to the midpoint. The angle is negated because a positive
    // turn about +y carries +x towards -z.
    b.append(piece, glm::translate(Mat4(1.0f), (p0 + p1) * 0.5f) * glm::rotate(Mat4(1.0f), -along, Vec3{0, 1, 0}));
  };
  // Spokes from the centre, then three rings of threads between neighbouring spokes.
  auto at = [spokes](float radius, int k) {
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(spokes);
    return Vec3{radius * std::cos(a), 0, radius * std::sin(a)};
  };
  for (int k = 0; k < spokes; ++k) thread({0, 0, 0}, at(r, k));
  // Dividing by 3.5 puts the rings at 0.29, 0.57 and 0.86 of the radius, so the spokes stick out
  // past the last one. The k + 1 of the final thread comes back round to spoke 0.
  for (int ring = 1; ring <= 3; ++ring)
    for (int k = 0; k < spokes; ++k)
      thread(at(r * static_cast<float>(ring) / 3.5f, k), at(r * static_cast<float>(ring) / 3.5f, k + 1));
  return b;
}

MeshBuilder PropMeshes::gem(float size, const Color& c) {
  B b;
  B::Ring girdle, table;
  girdle.x = table.x = {1, 0, 0};
  girdle.y = table.y = {0, 0, -1};  // rings going up
  girdle.rx = girdle.ry = 0.5f * size;
  table.center = {0, 0.25f * size, 0};
  table.rx = table.ry = 0.28f * size;
  b.tube({girdle, table}, 8, true, true, 0);
  // Pulls the centre of the lower cap down into a point. The index counts back from the end, so
  // this must directly follow tube() and depends on both caps being present.
  b.position(b.vertexCount() - 2) = {0, -0.55f * size, 0};  // the pavilion's point
  // The hash has a fixed seed, so all gems share one facet pattern and differ only in size and
  // colour.
  for (int f = 0; f < b.triangleCount(); ++f) b.face(f).color = B::shade(c, 0.75f + 0.4f * B::hash(f, 4, 1));
  return b;
}

MeshBuilder PropMeshes::chestBase() {
  B b;
  b.box({0, 0.25f, 0}, {0.5f, 0.25f, 0.35f}, kWood);
  // The bands are 0.01 larger than the wood in height and depth, so their surfaces don't coincide
  // and flicker.
  b.box({-0.3f, 0.25f, 0}, {0.05f, 0.26f, 0.36f}, kGoldDark);
  b.box({0.3f, 0.25f, 0}, {0.05f, 0.26f, 0.36f}, kGoldDark);
  b.box({0, 0.42f, 0.36f}, {0.07f, 0.08f, 0.03f}, kGold);  // the lock
  return b;
}

MeshBuilder PropMeshes::chestLid() {
  B b;
  // Runs from z = 0 at the hinge to 0.7, the full depth of the base, so a turn about x swings the
  // whole lid.
  b.box({0, 0.08f, 0.35f}, {0.5f, 0.08f, 0.35f}, kWoodDark);
  b.box({0, 0.2f, 0.35f}, {0.46f, 0.05f, 0.28f}, kWood);
  b.box({-0.3f, 0.13f, 0.35f}, {0.05f, 0.13f, 0.36f}, kGoldDark);
  b.box({0.3f, 0.13f, 0.35f}, {0.05f, 0.13f, 0.36f}, kGoldDark);
  return b;
}

MeshBuilder PropMeshes::bubble(float radius) {
  B b;
  b.ellipsoid({0, 0, 0}, Vec3{radius}, 8, 6, Color{0.8f, 0.95f, 1.0f, 0.45f});
  b.face(b.triangleCount() - 1).color = Color{1, 1, 1, 0.9f};  // a glint near the top
  return b;
}

MeshBuilder PropMeshes::bubbleCluster(int seed, int count) {
  B b;
  for (int i = 0; i < count; ++i) {
    // Bubbles rise in steps of 0.35 and stray up to 0.5 sideways; a count of 5 puts the last
    // centre at 1.4.
    const Vec3 p{B::hash(i, 1, seed) - 0.5f, static_cast<float>(i) * 0.35f, B::hash(i, 2, seed) - 0.5f};
    b.append(bubble(0.08f + 0.12f * B::hash(i, 3, seed)), glm::translate(Mat4(1.0f), p));
  }
  return b;
}

MeshBuilder PropMeshes::net(float size) {
  B b;
  const Color rope = B::rgb(0xc8b48a);
  const int n = 5;
  const float h = size * 0.5f, t = 0.025f * size;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts ropes on both edges: for a size of 2 they lie at -1, -0.5, 0, 0.5 and
    // 1.
    const float p = -h + size * static_cast<float>(i) / (n - 1);
    b.box({p, 0, 0}, {t, h, t}, rope);
    b.box({0, p, 0}, {h, t, t}, rope);
  }
  for (float x : {-h, h})
    for (float y : {-h, h}) b.box({x, y, 0}, Vec3{2.5f * t}, B::rgb(0x6a6a70));  // weights
  return b;
}

MeshBuilder PropMeshes::mine(float radius) {
  B b;
  const Color body = B::rgb(0x2a2e36);
  b.ellipsoid({0, 0, 0}, Vec3{radius}, 8, 6, body);
  const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Spikes start at 0.9 of the radius, inside the body, so their bases stay hidden.
  for (const Vec3& d : dirs) b.cone(d * (radius * 0.9f), d * (radius * 1.45f), radius * 0.16f, 4, B::rgb(0x8a8e96));
  // The light's centre is about 0.90 of the radius from the middle, so with its own 0.12 it just
  // breaks the surface.
  b.ellipsoid({0, radius * 0.5f, radius * 0.75f}, Vec3{radius * 0.12f}, 4, 3, B::rgb(0xff3a2a));  // warning light
  return b;
}

MeshBuilder PropMeshes::urchin(int seed, float radius) {
  B b;
  const Color body = B::rgb(0x3a1a4a), spike = B::rgb(0x6a3a8a);
  b.ellipsoid({0, 0, 0}, Vec3{radius, radius * 0.8f, radius}, 8, 5, body);
  for (int i = 0; i < 18; ++i) {
    // Spread over the sphere by a golden-angle spiral, jittered by the seed.
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 18.0f;
    // `y` runs from 0.944 to -0.944 and never reaches a pole, so the root stays real and above
    // zero.
    const float r = std::sqrt(1 - y * y);
    const float a = 2.4f * static_cast<float>(i) + B::hash(i, 1, seed);
    const Vec3 d{r * std::cos(a), y, r * std::sin(a)};
    b.cone(d * (radius * 0.8f), d * (radius * (1.9f + 0.4f * B::hash(i, 2, seed))), radius * 0.1f, 3, spike);
  }
  return b;
}

MeshBuilder PropMeshes::ring(float radius, float thickness, int segments, int sides, const Color& c) {
  B b;
  std::vector<B::Ring> rings;
  for (int i = 0; i <= segments; ++i) {
    // The modulo gives the last ring exactly the first one's angle, free of rounding, so the tube
    // closes. `segments` must not be 0.
    const float a = 2 * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    B::Ring r;
    r.center = {radius * std::cos(a), radius * std::sin(a), 0};
    r.x = {std::cos(a), std::sin(a), 0};
    r.y = {0, 0, -1};  // cross(x, y) is the way round the ring
    r.rx = r.ry = thickness;
    r.color = c;
    rings.push_back(r);
  }
  // No caps are needed, since the two ends meet.
  b.tube(rings, sides, false, false);
  return b;
}

MeshBuilder PropMeshes::marker(float radius) {
  B b = ring(radius, 0.08f, 24, 4, B::rgb(0xfff07a));
  // Four sides of two triangles make 8 faces per segment, so faces 0 to 7 keep their colour and 8
  // to 15 change. The 8 must follow the side count, and an even number of segments keeps the
  // pattern alternating where it closes.
  for (int f = 0; f < b.triangleCount(); ++f)
    if ((f / 8) % 2) b.face(f).color = B::rgb(0xff7a3a);  // alternating blocks read at speed
  return b;
}

MeshBuilder PropMeshes::shell(float size, const Color& c) {
  B b;
  std::vector<Vec3> pts{{0, 0, -0.3f * size}};
  for (int i = 0; i <= 8; ++i) {
    // Nine rim points from 27 to 153 degrees; their alternating heights below form the ribs.
    const float a = kPi * (0.15f + 0.7f * static_cast<float>(i) / 8.0f);
    pts.push_back(Vec3{std::cos(a) * 0.5f, (i % 2) ? 0.12f : 0.06f, std::sin(a) * 0.5f - 0.1f} * size);
  }
  b.fan(pts, c, true);
  for (int f = 0; f < b.triangleCount(); ++f) b.face(f).color = B::shade(c, (f % 2) ? 0.85f : 1.05f);
  return b;
}

MeshBuilder PropMeshes::starfish(float size, const Color& c) {
  B b;
  const int centre = b.vertex({0, 0.08f * size, 0}, B::shade(c, 1.1f));
  int prev = -1, first = -1;
  for (int i = 0; i < 10; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 10.0f;
    // Even points are the tips of the five arms, odd ones the notches between them.
    const float r = (i % 2 ? 0.2f : 0.5f) * size;
    const int v = b.vertex({r * std::cos(a), 0, -r * std::sin(a)}, c);
    if (prev >= 0) b.triangle(centre, v, prev);
    if (first < 0) first = v;
    prev = v;
  }
  // The loop makes nine triangles; this one closes the gap from the last point to the first.
  b.triangle(centre, first, prev);
  b.doubleSide(0);
  return b;
}

MeshBuilder PropMeshes::anchor(float size) {
  B b;
  const Color iron = B::rgb(0x4a4e56);
  b.box({0, 0.5f * size, 0}, Vec3{0.05f, 0.5f, 0.05f} * size, iron);
  b.box({0, 0.85f * size, 0}, Vec3{0.25f, 0.04f, 0.05f} * size, iron);
  // Centred at 1.05 * size, the ring reaches down to 0.945 and so overlaps the top of the shank.
  b.append(ring(0.08f * size, 0.025f * size, 8, 4, iron), glm::translate(Mat4(1.0f), Vec3{0, 1.05f * size, 0}));
  b.box({0, 0.05f * size, 0}, Vec3{0.4f, 0.05f, 0.05f} * size, iron);
  b.cone(Vec3{0.4f, 0.05f, 0} * size, Vec3{0.45f, 0.3f, 0} * size, 0.06f * size, 4, iron);
  b.cone(Vec3{-0.4f, 0.05f, 0} * size, Vec3{-0.45f, 0.3f, 0} * size, 0.06f * size, 4, iron);
  return b;
}

MeshBuilder PropMeshes::wreck(int seed, float size) {
  B b;
  for (int i = 0; i < 5; ++i) {
    const Vec3 p{(B::hash(i, 1, seed) - 0.5f) * size, 0.15f * size, (static_cast<float>(i) - 2) * 0.3f * size};
    B plank;
    plank.box({0, 0, 0}, Vec3{0.5f, 0.04f, 0.12f} * size, B::shade(kWood, 0.7f + 0.4f * B::hash(i, 2, seed)));
    // Rotating before translating turns each plank about its own centre, by up to 0.6 radians
    // either way. The leaning axis also tilts it.
    const Mat4 m = glm::translate(Mat4(1.0f), p) *
                   glm::rotate(Mat4(1.0f), (B::hash(i, 3, seed) - 0.5f) * 1.2f, Vec3{0.3f, 1, 0.2f});
    b.append(plank, m);
  }
  b.box({0, 0.5f * size, 0}, Vec3{0.05f, 0.5f, 0.05f} * size, kWoodDark);  // broken mast
  return b;
}

MeshBuilder PropMeshes::current(float length) {
  // Pale streaks along z showing a water current.
  B b;
  for (int i = 0; i < 4; ++i) {
    // Places the four streaks at x = -0.6, -0.2, 0.2 and 0.6.
    const float x = (static_cast<float>(i) - 1.5f) * 0.4f;
    const float y = 0.2f * std::sin(static_cast<float>(i) * 2.1f);
    const int firstFace = b.triangleCount();
    b.fan({{x - 0.03f, y, 0}, {x + 0.03f, y, 0}, {x + 0.03f, y, length}, {x - 0.03f, y, length}},
          Color{0.8f, 0.95f, 1.0f, 0.35f}, false);
    b.doubleSide(firstFace);
  }
  return b;
}

}  // namespace marevo
