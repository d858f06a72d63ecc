// Indexed triangle geometry: positions with optional normals, uvs and colours per vertex, and its
// bounds. Meshes are built once by code and shared by renderers (std::shared_ptr<const Mesh>).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

namespace marevo {

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Set positions first. A new vertex count drops normals, uvs and colours of the old count; it is
  // refused while the indices point past it. Bounds follow the positions.
  bool setPositions(std::vector<Vec3> positions);
  // Each of these must have one entry per vertex (or none, to drop the attribute).
  bool setNormals(std::vector<Vec3> normals);
  bool setUvs(std::vector<Vec2> uvs);
  bool setColors(std::vector<Color> colors);
  // Three per triangle, each below the vertex count. Front faces wind clockwise as seen from the
  // front (x right, y up, z away from the viewer), so cross(b - a, c - a) points out of the face.
  bool setIndices(std::vector<std::uint32_t> indices);
  // Smooth normals from the triangles (area-weighted).
  void recalculateNormals();
  void recalculateBounds();
  void clear();

  std::span<const Vec3> positions() const { return positions_; }
  std::span<const Vec3> normals() const { return normals_; }
  std::span<const Vec2> uvs() const { return uvs_; }
  std::span<const Color> colors() const { return colors_; }
  std::span<const std::uint32_t> indices() const { return indices_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  // Bytes its vertex attributes and indices hold.
  std::size_t bytes() const {
    return positions_.size() * sizeof(Vec3) + normals_.size() * sizeof(Vec3) + uvs_.size() * sizeof(Vec2) +
           colors_.size() * sizeof(Color) + indices_.size() * sizeof(std::uint32_t);
  }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }

  // Bumped on every change, so a renderer re-uploads only a mesh that changed.
  std::uint64_t version() const { return version_; }

 private:
  template <class T>
  bool setAttribute(std::vector<T>& into, std::vector<T> values, const char* what);

  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace marevo
