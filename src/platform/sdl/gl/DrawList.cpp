// Sorting by (mesh, material) puts equal draws side by side, so batching is one sweep; the lists
// keep their storage between frames.
#include "platform/sdl/gl/DrawList.h"

#include <algorithm>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"

namespace marevo {

bool DrawList::isTransparent(const Material& m) {
  const std::string& s = m.shader();
  if (s.find("Transparent") != std::string::npos || s.find("Fade") != std::string::npos) return true;
  return m.hasColor("_Color") && m.color().a < 0.999f;
}

bool DrawList::isLit(const Material& m) { return m.shader().rfind("Unlit", 0) != 0; }

void DrawList::build(const RenderRegistry& registry, const Camera& camera, const WorldBend& bend) {
  items_.clear();
  batches_.clear();
  instances_.clear();
  nearest_.clear();
  culled_ = 0;
  triangles_ = 0;
  const Frustum frustum = camera.frustum();
  const Mat4 view = camera.worldToCameraMatrix();
  const std::uint32_t mask = camera.cullingMask();
  for (Renderer* r : registry.renderers()) {
    if (!r || !r->drawable() || !r->isActiveAndEnabled()) continue;
    const int layer = r->gameObject().layer();
    if (((mask >> (layer & 31)) & 1u) == 0) continue;
    const Mesh* mesh = r->mesh().get();
    if (mesh->triangleCount() == 0) continue;
    const Bounds box = bend.bendBounds(r->worldBounds());
    if (!frustum.intersects(box)) {
      ++culled_;
      continue;
    }
    Item it;
    it.mesh = mesh;
    it.ref = &r->mesh();
    it.material = r->sharedMaterial().get();
    it.transparent = isTransparent(*it.material);
    it.caustics = r->receiveShadows();
    it.data.model = r->transform().localToWorld();
    if (const auto* fish = dynamic_cast<const AnimatedMeshRenderer*>(r)) {
      it.swims = true;
      it.data.swim = {fish->phase(), fish->amplitude(), 0, 0};
    }
    it.depth = (view * Vec4(bend.apply(box.center), 1.0f)).z;
    triangles_ += mesh->triangleCount();
    items_.push_back(it);
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent) return a.depth > b.depth;
    const std::less<const void*> lt;
    if (a.mesh != b.mesh) return lt(a.mesh, b.mesh);
    if (a.material != b.material) return lt(a.material, b.material);
    if (a.swims != b.swims) return !a.swims;
    if (a.caustics != b.caustics) return !a.caustics;
    // Near first inside a batch: the depth test then skips shading what lies behind.
    return a.depth < b.depth;
  });
  for (const Item& it : items_) {
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    const bool same = last && last->mesh.get() == it.mesh && last->material == it.material &&
                      last->transparent == it.transparent && last->swims == it.swims &&
                      last->receivesCaustics == it.caustics;
    if (!same) {
      DrawBatch b;
      b.mesh = *it.ref;
      b.material = it.material;
      b.transparent = it.transparent;
      b.swims = it.swims;
      b.receivesCaustics = it.caustics;
      b.firstInstance = static_cast<int>(instances_.size());
      batches_.push_back(b);
      last = &batches_.back();
    }
    instances_.push_back(it.data);
    nearest_.push_back(it.depth);
    ++last->instanceCount;
  }
  // Opaque batches near first too: the depth test then spares the shading of a wall behind a rock,
  // which on a software rasteriser is most of a frame's cost. A batch's first instance is its
  // nearest.
  const auto firstSeeThrough =
      std::find_if(batches_.begin(), batches_.end(), [](const DrawBatch& b) { return b.transparent; });
  std::stable_sort(batches_.begin(), firstSeeThrough, [this](const DrawBatch& a, const DrawBatch& b) {
    return nearest_[static_cast<std::size_t>(a.firstInstance)] < nearest_[static_cast<std::size_t>(b.firstInstance)];
  });
}

}  // namespace marevo
