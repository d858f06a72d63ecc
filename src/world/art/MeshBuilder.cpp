// Vertex and triangle collection for the generated art, and the primitive shapes models use.
#include "world/art/MeshBuilder.h"

#include <cmath>

namespace marevo {

namespace {
// Collects positions, colours and uvs in parallel arrays, with triangles that index into them, and
// turns them into a Mesh on request. The primitives all end in vertex() and triangle(), and an
// ellipsoid is a tube whose caps are moved to the poles. Normals are not stored but worked out
// from the winding in build(), so the corner order of a face decides which way it looks.
// Primitives only append, which lets a caller note the counts beforehand and later repaint, move
// or double just the new part.
constexpr float kTau = 6.28318530718f;

// A zero-length vector, as from a triangle with no area, becomes straight up; dividing by its
// length would give NaN.
Vec3 safeNormal(const Vec3& n) {
  const float len = glm::length(n);
  return len > 1e-12f ? n / len : Vec3{0, 1, 0};
}

// Expects a unit vector: the 0.9 test on y picks a helper axis that cannot be parallel to d.
Vec3 perpendicular(const Vec3& d) {
  const Vec3 helper = std::abs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  return glm::normalize(glm::cross(helper, d));
}
}  // namespace

// The three arrays grow together, so one index is valid in each of them. The returned index is
// what triangle() and quad() take.
int MeshBuilder::vertex(const Vec3& p, const Color& c, const Vec2& uv) {
  positions_.push_back(p);
  colors_.push_back(c);
  uvs_.push_back(uv);
  return vertexCount() - 1;
}

// Leaves the face without a colour of its own, so it shows the colours of its vertices.
void MeshBuilder::triangle(int a, int b, int c) {
  triangles_.push_back(
      {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c), {}});
}

void MeshBuilder::triangle(int a, int b, int c, const Color& faceColor) {
  triangles_.push_back(
      {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c), faceColor});
}

// Both halves start at corner a, and the fish painter reads a face's ring and segment from that
// corner.
void MeshBuilder::quad(int a, int b, int c, int d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

Vec3 MeshBuilder::faceCenter(int i) const {
  const Triangle& t = triangles_[static_cast<size_t>(i)];
  return (positions_[t.a] + positions_[t.b] + positions_[t.c]) / 3.0f;
}

Vec3 MeshBuilder::faceNormal(int i) const {
  const Triangle& t = triangles_[static_cast<size_t>(i)];
  return safeNormal(glm::cross(positions_[t.b] - positions_[t.a], positions_[t.c] - positions_[t.a]));
}

// Moves positions only. Winding is left alone, so a matrix that mirrors belongs in append(), which
// turns the faces back.
void MeshBuilder::transform(const Mat4& m, int fromVertex) {
  for (size_t i = static_cast<size_t>(fromVertex); i < positions_.size(); ++i)
    positions_[i] = Vec3(m * Vec4(positions_[i], 1.0f));
}

void MeshBuilder::append(const MeshBuilder& other, const Mat4& m) {
  // The other builder's indices count from 0; adding the number of vertices already here makes
  // them point at the copies.
  const auto base = static_cast<std::uint32_t>(positions_.size());
  for (size_t i = 0; i < other.positions_.size(); ++i) {
    positions_.push_back(Vec3(m * Vec4(other.positions_[i], 1.0f)));
    colors_.push_back(other.colors_[i]);
    uvs_.push_back(other.uvs_[i]);
  }
  // A mirroring matrix turns the faces inside out; swap the winding back.
  const bool mirrored = glm::determinant(Mat4(m)) < 0;
  for (const Triangle& t : other.triangles_) {
    Triangle n = t;
    n.a += base;
    n.b += base;
    n.c += base;
    if (mirrored) std::swap(n.b, n.c);
    triangles_.push_back(n);
  }
}

void MeshBuilder::doubleSide(int fromFace) {
  // The end is fixed before the loop because each pass adds a face; testing against the live count
  // would never finish.
  const int end = triangleCount();
  for (int i = fromFace; i < end; ++i) {
    // A copy and not a reference, since push_back may move the array.
    Triangle t = triangles_[static_cast<size_t>(i)];
    std::swap(t.b, t.c);
    triangles_.push_back(t);
  }
}

// Leaves the builder unchanged, so it can be called again. Face colours only take effect in a
// faceted mesh, because smooth faces share their vertices.
std::shared_ptr<Mesh> MeshBuilder::build(std::string name, bool faceted) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  std::vector<Vec3> pos, nor;
  std::vector<Vec2> uv;
  std::vector<Color> col;
  std::vector<std::uint32_t> idx;
  // Sized exactly: a mesh keeps these vectors for as long as it is drawn, and growth by doubling
  // would leave up to half of each unused.
  idx.reserve(triangles_.size() * 3);
  if (faceted) {
    pos.reserve(triangles_.size() * 3);
    nor.reserve(triangles_.size() * 3);
    uv.reserve(triangles_.size() * 3);
    col.reserve(triangles_.size() * 3);
    for (size_t f = 0; f < triangles_.size(); ++f) {
      const Triangle& t = triangles_[f];
      const Vec3 n = faceNormal(static_cast<int>(f));
      // Three fresh vertices per triangle: a shared vertex could hold only one normal and one
      // colour, and the flat look needs one per face.
      for (std::uint32_t v : {t.a, t.b, t.c}) {
        idx.push_back(static_cast<std::uint32_t>(pos.size()));
        pos.push_back(positions_[v]);
        nor.push_back(n);
        uv.push_back(uvs_[v]);
        col.push_back(t.color ? *t.color : colors_[v]);
      }
    }
  } else {
    pos = positions_;
    uv = uvs_;
    col = colors_;
    nor.assign(pos.size(), Vec3{0, 0, 0});
    for (size_t f = 0; f < triangles_.size(); ++f) {
      const Triangle& t = triangles_[f];
      // Deliberately not normalised: the length of the cross product is twice the triangle's area,
      // so larger faces weigh more in the average at each vertex.
      const Vec3 n = glm::cross(positions_[t.b] - positions_[t.a], positions_[t.c] - positions_[t.a]);
      for (std::uint32_t v : {t.a, t.b, t.c}) {
        nor[v] += n;
        idx.push_back(v);
      }
    }
    for (Vec3& n : nor) n = safeNormal(n);
  }
  mesh->setPositions(std::move(pos));
  mesh->setNormals(std::move(nor));
  mesh->setUvs(std::move(uv));
  mesh->setColors(std::move(col));
  mesh->setIndices(std::move(idx));
  return mesh;
}

// Adds rings * segments vertices ring by ring, then the start cap's centre, then the end cap's.
// ellipsoid() and the fish painter depend on that order. Fewer than 2 rings or 3 segments add
// nothing at all.
void MeshBuilder::tube(const std::vector<Ring>& rings, int segments, bool capStart, bool capEnd, float capPush) {
  if (rings.size() < 2 || segments < 3) return;
  const int first = vertexCount();
  for (const Ring& r : rings) {
    for (int j = 0; j < segments; ++j) {
      const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
      vertex(r.center + r.x * (r.rx * std::cos(a)) + r.y * (r.ry * std::sin(a)), r.color, r.uv);
    }
  }
  const int n = static_cast<int>(rings.size());
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = 0; j < segments; ++j) {
      // The last segment joins back to the first, so no seam vertices are needed: with 12
      // segments, j = 11 connects to 0.
      const int j1 = (j + 1) % segments;
      quad(first + i * segments + j, first + i * segments + j1, first + (i + 1) * segments + j1,
           first + (i + 1) * segments + j);
    }
  }
  if (capStart) {
    const Ring& r = rings.front();
    const Vec3 along = safeNormal(glm::cross(r.x, r.y));
    const int c = vertex(r.center - along * capPush, r.color, r.uv);
    // The rim is walked the opposite way to the end cap, so that this cap faces back along the
    // tube and out of it.
    for (int j = 0; j < segments; ++j) triangle(c, first + (j + 1) % segments, first + j);
  }
  if (capEnd) {
    const Ring& r = rings.back();
    const Vec3 along = safeNormal(glm::cross(r.x, r.y));
    const int c = vertex(r.center + along * capPush, r.color, r.uv);
    const int last = first + (n - 1) * segments;
    for (int j = 0; j < segments; ++j) triangle(c, last + j, last + (j + 1) % segments);
  }
}

void MeshBuilder::box(const Vec3& center, const Vec3& h, const Color& c) {
  const int b = vertexCount();
  // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    vertex(center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}, c);
  // Each face listed so that its normal points out.
  quad(b + 0, b + 4, b + 6, b + 2);  // -x
  quad(b + 1, b + 3, b + 7, b + 5);  // +x
  quad(b + 0, b + 1, b + 5, b + 4);  // -y
  quad(b + 2, b + 6, b + 7, b + 3);  // +y
  quad(b + 0, b + 2, b + 3, b + 1);  // -z
  quad(b + 4, b + 5, b + 7, b + 6);  // +z
}

// Needs at least 3 rings and 3 segments: with fewer, tube() adds nothing and the last two lines
// would move vertices that are not this ellipsoid's poles. rings counts the bands from pole to
// pole, so 5 gives 4 loops, at latitudes -54, -18, 18 and 54 degrees.
void MeshBuilder::ellipsoid(const Vec3& center, const Vec3& radii, int segments, int rings, const Color& c) {
  // Rings from the south pole up; the tube's caps close the poles.
  std::vector<Ring> rs;
  for (int i = 1; i < rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float lat = -kTau / 4 + t * kTau / 2;
    Ring r;
    r.center = center + Vec3{0, radii.y * std::sin(lat), 0};
    r.x = {1, 0, 0};
    r.y = {0, 0, -1};  // cross(x, y) = +y, the way the rings go
    r.rx = radii.x * std::cos(lat);
    r.ry = radii.z * std::cos(lat);
    r.color = c;
    rs.push_back(r);
  }
  const float step = std::cos(kTau / 4 - kTau / 2 / static_cast<float>(rings));
  // The push is only provisional, as both cap centres are placed again below.
  tube(rs, segments, true, true, radii.y * (1.0f - step) + 1e-4f);
  // The caps were pushed from the first and last ring centres: put them on the poles exactly.
  position(vertexCount() - 2) = center - Vec3{0, radii.y, 0};
  position(vertexCount() - 1) = center + Vec3{0, radii.y, 0};
}

// The base is left open unless capBase is set, which suits spikes and snouts whose base is buried
// in a body. If tip and base coincide, the axis falls back to straight up.
void MeshBuilder::cone(const Vec3& base, const Vec3& tip, float radius, int segments, const Color& c, bool capBase) {
  const Vec3 d = safeNormal(tip - base);
  const Vec3 x = perpendicular(d);
  const Vec3 y = glm::cross(d, x);  // cross(x, y) = d
  const int first = vertexCount();
  for (int j = 0; j < segments; ++j) {
    const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
    vertex(base + x * (radius * std::cos(a)) + y * (radius * std::sin(a)), c);
  }
  const int t = vertex(tip, c);
  for (int j = 0; j < segments; ++j) triangle(first + j, first + (j + 1) % segments, t);
  if (capBase) {
    const int m = vertex(base, c);
    for (int j = 0; j < segments; ++j) triangle(m, first + (j + 1) % segments, first + j);
  }
}

// n points give n - 2 triangles, all sharing the first point, so the outline may be notched as
// long as that point sees every other one. Fewer than 3 points add nothing.
void MeshBuilder::fan(const std::vector<Vec3>& outline, const Color& c, bool doubleSided, const Vec2& uv) {
  if (outline.size() < 3) return;
  const int firstFace = triangleCount();
  const int first = vertexCount();
  for (const Vec3& p : outline) vertex(p, c, uv);
  for (size_t i = 1; i + 1 < outline.size(); ++i)
    triangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
  if (doubleSided) doubleSide(firstFace);
}

float MeshBuilder::hash(int a, int b, int seed) {
  // Unsigned arithmetic wraps by definition, so negative inputs and overflow still give the same
  // value on every run.
  std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the result can be 0 but stays below 1; callers may scale it by
  // a count and truncate without reaching the count.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// A factor above 1 brightens until a channel reaches 1; alpha is untouched.
Color MeshBuilder::shade(const Color& c, float f) {
  return {math::clamp01(c.r * f), math::clamp01(c.g * f), math::clamp01(c.b * f), c.a};
}

Color MeshBuilder::mix(const Color& a, const Color& b, float t) { return math::lerp(a, b, t); }

// Reads 0xRRGGBB and ignores any higher bits: 0xff8000 gives 1, 0.502, 0 with full alpha.
Color MeshBuilder::rgb(std::uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

}  // namespace marevo
