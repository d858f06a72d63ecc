// Attribute slots: 0 position, 1 normal, 2 uv, 3 colour; missing ones read as zero normals,
// zero uvs and white, which the world shader understands.
#include "platform/sdl/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Mesh.h"

namespace marevo {

namespace {
// Keeps one GPU copy per mesh, keyed by the mesh's address. A lookup creates or reuses the entry,
// uploads when the stored version differs from the mesh's, and stamps the frame that eviction
// later measures idleness from. The GL context that owns the objects must be current for all of
// it, destruction included.
constexpr int kFloatsPerVertex = 12;
}

GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, e] : entries_) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
  }
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<const Mesh>& ref, std::uint64_t frame) {
  const Mesh& mesh = *ref;
  Entry& e = entries_[&mesh];
  // A freed mesh's address may come back for a new mesh with the same version number.
  if (e.owner.lock() != ref) {
    e.owner = ref;
    // The all-ones version forces the upload below, while the GL objects already made are kept and
    // refilled.
    e.version = ~std::uint64_t{0};
  }
  if (e.vao == 0) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
  }
  if (e.version != mesh.version()) upload(mesh, e);
  e.lastUsed = frame;
  return e;
}

void GlMeshCache::upload(const Mesh& mesh, Entry& e) {
  const int n = mesh.vertexCount();
  const auto pos = mesh.positions();
  const auto nrm = mesh.normals();
  const auto uv = mesh.uvs();
  const auto col = mesh.colors();
  // The vector starts zeroed, so absent normals and uvs need no writes.
  std::vector<float> data(static_cast<std::size_t>(n) * kFloatsPerVertex);
  for (int i = 0; i < n; ++i) {
    float* v = &data[static_cast<std::size_t>(i) * kFloatsPerVertex];
    const auto k = static_cast<std::size_t>(i);
    v[0] = pos[k].x, v[1] = pos[k].y, v[2] = pos[k].z;
    if (!nrm.empty()) v[3] = nrm[k].x, v[4] = nrm[k].y, v[5] = nrm[k].z;
    if (!uv.empty()) v[6] = uv[k].x, v[7] = uv[k].y;
    const Color c = col.empty() ? Color::white() : col[k];
    v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
  }
  // The vertex array is bound first because it records the attribute pointers and the index buffer
  // binding made below.
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  int offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
    // Offsets run 0, 3, 6, 8 floats, or 0, 12, 24, 32 bytes in a 48-byte stride.
    offset += sizes[a];
  }
  const auto idx = mesh.indices();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size_bytes()), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  e.indexCount = static_cast<int>(idx.size());
  // Takes off the entry's previous size, zero for a new one, so a re-upload isn't counted twice.
  bytes_ -= e.bytes;
  e.bytes = data.size() * sizeof(float) + idx.size_bytes();
  bytes_ += e.bytes;
  e.version = mesh.version();
  ++uploads_;
}

void GlMeshCache::evictUnused(std::uint64_t frame, std::uint64_t idleFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Unsigned subtraction, so frame must not be behind lastUsed. With 600 idle frames, a mesh
    // last used at 100 stays at 700 and goes at 701.
    if (frame - it->second.lastUsed > idleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace marevo
