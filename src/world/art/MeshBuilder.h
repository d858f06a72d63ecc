// Collects vertices and triangles for the generated art and turns them into engine meshes.
// Shapes here are the building blocks every model is put together from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace marevo {

class MeshBuilder {
 public:
  // One loop of a tube: its centre and two axes; cross(x, y) must point along the tube, the way
  // later rings go, so the surface faces outwards.
  struct Ring {
    Vec3 center{0, 0, 0};
    Vec3 x{1, 0, 0};
    Vec3 y{0, 1, 0};
    float rx = 1, ry = 1;
    Color color = Color::white();
    Vec2 uv{0, 0};
  };
  struct Triangle {
    std::uint32_t a = 0, b = 0, c = 0;
    std::optional<Color> color;  // a faceted model paints whole faces
  };

  int vertex(const Vec3& p, const Color& c, const Vec2& uv = {0, 0});
  // Wound so that cross(b - a, c - a) points out of the face.
  void triangle(int a, int b, int c);
  void triangle(int a, int b, int c, const Color& faceColor);
  void quad(int a, int b, int c, int d);

  int vertexCount() const { return static_cast<int>(positions_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size()); }
  Vec3& position(int i) { return positions_[static_cast<size_t>(i)]; }
  Color& color(int i) { return colors_[static_cast<size_t>(i)]; }
  Vec2& uv(int i) { return uvs_[static_cast<size_t>(i)]; }
  Triangle& face(int i) { return triangles_[static_cast<size_t>(i)]; }
  Vec3 faceCenter(int i) const;
  Vec3 faceNormal(int i) const;

  // Moves the vertices from `fromVertex` on.
  void transform(const Mat4& m, int fromVertex = 0);
  void append(const MeshBuilder& other, const Mat4& m = Mat4(1.0f));
  // Every face from `fromFace` on gets a second, back-facing copy (thin fins, ribbons, nets).
  void doubleSide(int fromFace);
  // Faceted meshes give each face its own vertices and normal; smooth ones share vertices.
  std::shared_ptr<Mesh> build(std::string name, bool faceted = true) const;

  // Rings joined in order, optionally closed at either end by a fan to the ring centre pushed out
  // by `capPush` along the tube.
  void tube(const std::vector<Ring>& rings, int segments, bool capStart, bool capEnd, float capPush = 0);
  void box(const Vec3& center, const Vec3& half, const Color& c);
  void ellipsoid(const Vec3& center, const Vec3& radii, int segments, int rings, const Color& c);
  void cone(const Vec3& base, const Vec3& tip, float radius, int segments, const Color& c, bool capBase = false);
  // A flat polygon fanned from its first point; double-sided when asked.
  void fan(const std::vector<Vec3>& outline, const Color& c, bool doubleSided, const Vec2& uv = {0, 0});

  // Deterministic noise helpers shared by the models.
  static float hash(int a, int b, int seed);
  static Color shade(const Color& c, float f);
  static Color mix(const Color& a, const Color& b, float t);
  static Color rgb(std::uint32_t hex);

 private:
  std::vector<Vec3> positions_;
  std::vector<Color> colors_;
  std::vector<Vec2> uvs_;
  std::vector<Triangle> triangles_;
};

}  // namespace marevo
