// Geometry checks happen when data is set, so a renderer can trust any mesh it is handed.
#include "platform/render/Mesh.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace marevo {

// Stores triangle geometry and keeps its arrays consistent: indices stay below the vertex count,
// and normals, uvs and colours are either empty or one per vertex. Positions therefore come first,
// then attributes and indices. A refused call changes nothing and returns false; accepted changes
// bump the version.
bool Mesh::setPositions(std::vector<Vec3> positions) {
  if (!indices_.empty()) {
    const std::uint32_t highest = *std::max_element(indices_.begin(), indices_.end());
    // The highest index must have a vertex: with index 5 in use, 5 positions are refused and 6
    // accepted. clear() or smaller indices allow fewer.
    if (highest >= positions.size()) {
      spdlog::warn("[render] mesh '{}': {} positions but the indices use vertex {}; set the indices first", name_,
                   positions.size(), highest);
      return false;
    }
  }
  // Attributes of another length would no longer match the vertices. With an equal count they
  // stay, so moved vertices keep their old normals until these are set or recalculated.
  if (positions.size() != positions_.size()) {
    normals_.clear();
    uvs_.clear();
    colors_.clear();
  }
  positions_ = std::move(positions);
  recalculateBounds();
  ++version_;
  return true;
}

template <class T>
bool Mesh::setAttribute(std::vector<T>& into, std::vector<T> values, const char* what) {
  // An empty list is accepted at any vertex count and removes the attribute.
  if (!values.empty() && values.size() != positions_.size()) {
    spdlog::warn("[render] mesh '{}': {} {} for {} vertices; {} kept", name_, values.size(), what, positions_.size(),
                 what);
    return false;
  }
  into = std::move(values);
  ++version_;
  return true;
}

bool Mesh::setNormals(std::vector<Vec3> normals) { return setAttribute(normals_, std::move(normals), "normals"); }
bool Mesh::setUvs(std::vector<Vec2> uvs) { return setAttribute(uvs_, std::move(uvs), "uvs"); }
bool Mesh::setColors(std::vector<Color> colors) { return setAttribute(colors_, std::move(colors), "colours"); }

bool Mesh::setIndices(std::vector<std::uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    spdlog::warn("[render] mesh '{}': {} indices is not a whole number of triangles; indices kept", name_,
                 indices.size());
    return false;
  }
  // All indices are checked before any is stored, so a bad one leaves the old list whole. An empty
  // list passes and leaves no triangles.
  for (std::uint32_t i : indices) {
    if (i >= positions_.size()) {
      spdlog::warn("[render] mesh '{}': index {} is past the {} vertices; indices kept", name_, i, positions_.size());
      return false;
    }
  }
  indices_ = std::move(indices);
  ++version_;
  return true;
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> normals(positions_.size(), Vec3(0));
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // Unnormalised cross product: larger triangles weigh more.
    const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices in no triangle, or only in zero-area ones, sum to about zero and get an upward
    // normal instead of a division by zero.
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  }
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::recalculateBounds() { bounds_ = Bounds::enclosing(positions_); }

void Mesh::clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  bounds_ = {};
  ++version_;
}

}  // namespace marevo
