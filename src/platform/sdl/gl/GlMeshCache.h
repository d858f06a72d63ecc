// Meshes on the GPU: one vertex array with interleaved attributes and an index buffer per mesh,
// uploaded the first time it is drawn and again only when its version moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace marevo {

class Mesh;

class GlMeshCache {
 public:
  struct Entry {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    std::uint64_t version = ~std::uint64_t{0};
    int indexCount = 0;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    std::weak_ptr<const Mesh> owner;  // expired: the address now belongs to another mesh
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The mesh's buffers, current; the instance attributes (4-8) are left for the caller to point.
  const Entry& get(const std::shared_ptr<const Mesh>& mesh, std::uint64_t frame);
  // Frees the buffers of meshes not drawn for a while.
  void evictUnused(std::uint64_t frame, std::uint64_t idleFrames = 600);
  int uploads() const { return uploads_; }
  int size() const { return static_cast<int>(entries_.size()); }
  // Bytes of vertex and index data on the GPU now.
  std::size_t bytes() const { return bytes_; }

 private:
  void upload(const Mesh& mesh, Entry& e);
  std::unordered_map<const Mesh*, Entry> entries_;
  int uploads_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace marevo
