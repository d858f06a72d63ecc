// Shared checks for generated meshes: valid indices and attributes, closed surfaces, signatures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/render/Mesh.h"

namespace marevo::test {

using Key = std::tuple<long, long, long>;

// Snaps a position to a grid of 1e-4 so that it can serve as an exact map key. Vertices duplicated
// at one spot for separate normals or colours then weld together: 0.12344 and 0.12338 both become
// 1234.
inline Key quantise(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Returns at the first failure with the mesh's name and the offending index. The attribute sizes
// are compared before the vertex loop, which indexes all the arrays with the same i.
inline ::testing::AssertionResult validMesh(const Mesh& m) {
  const auto n = static_cast<size_t>(m.vertexCount());
  // An empty mesh has to be refused here, as it would pass every loop below.
  if (m.indices().empty() || m.indices().size() % 3)
    return ::testing::AssertionFailure() << m.name() << ": no triangles";
  for (auto i : m.indices())
    if (i >= n) return ::testing::AssertionFailure() << m.name() << ": index " << i << " past " << n;
  if (m.normals().size() != n || m.uvs().size() != n || m.colors().size() != n)
    return ::testing::AssertionFailure() << m.name() << ": attributes missing";
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = m.positions()[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return ::testing::AssertionFailure() << m.name() << ": vertex " << i << " not finite";
    const float len = glm::length(m.normals()[i]);
    if (std::abs(len - 1.0f) > 1e-3f)
      return ::testing::AssertionFailure() << m.name() << ": normal " << i << " has length " << len;
    const Color c = m.colors()[i];
    for (float v : {c.r, c.g, c.b, c.a})
      if (v < 0 || v > 1) return ::testing::AssertionFailure() << m.name() << ": colour out of range at " << i;
  }
  return ::testing::AssertionSuccess();
}

// Closed and consistently wound: welded by position, every directed edge meets its reverse once.
inline ::testing::AssertionResult closedMesh(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> edges;
  const auto idx = m.indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Key k[3] = {quantise(m.positions()[idx[t]]), quantise(m.positions()[idx[t + 1]]),
                      quantise(m.positions()[idx[t + 2]])};
    for (int e = 0; e < 3; ++e) {
      if (k[e] == k[(e + 1) % 3]) continue;  // a collapsed edge (a pole) has no neighbour
      ++edges[{k[e], k[(e + 1) % 3]}];
    }
  }
  // Counts must match in both directions. A face flipped against its neighbour puts two uses on A
  // to B and none on B to A, while a hole leaves an edge with no reverse at all.
  for (const auto& [e, count] : edges) {
    auto back = edges.find({e.second, e.first});
    if (back == edges.end() || back->second != count)
      return ::testing::AssertionFailure() << m.name() << ": open or inconsistently wound edge";
  }
  return ::testing::AssertionSuccess();
}

// Positive for a closed surface whose faces point out.
inline float signedVolume(const Mesh& m) {
  double v = 0;
  const auto idx = m.indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = m.positions()[idx[t]], b = m.positions()[idx[t + 1]], c = m.positions()[idx[t + 2]];
    // The face and the origin span a tetrahedron of this signed volume; corners at 1 on x, y and
    // z, in that order, give 1/6. On a closed surface the parts outside cancel, so the origin need
    // not lie inside.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

}  // namespace marevo::test
