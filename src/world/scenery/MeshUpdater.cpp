/*
 * Fits a box collider to a mesh bent by its swim wave. start() fills in unset handles and makes
 * the first fit; lateUpdate() then compares the renderer's phase with the last baked one and asks
 * for a new fit when they are far enough apart.
 */
#include "world/scenery/MeshUpdater.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AnimatedMeshRenderer.h"

namespace marevo {

std::shared_ptr<Mesh> MeshUpdater::bake(const AnimatedMeshRenderer& r) {
  const Mesh* source = r.mesh().get();
  if (!source) return nullptr;
  auto out = std::make_shared<Mesh>();
  out->setName(source->name() + " (pose)");
  std::vector<Vec3> positions(source->positions().begin(), source->positions().end());
  const auto uvs = source->uvs();
  // u runs along the body from the nose, v is the swim weight: the shader's wave.
  for (size_t i = 0; i < positions.size() && i < uvs.size(); ++i) {
    const float w = std::clamp(uvs[i].y, 0.0f, 1.0f);
    // With weight 1 and phase 0.25, a point at u = 0 gets sin of a quarter turn and shifts by the
    // full amplitude, while one at u = 0.5 doesn't shift. Weight 0 never moves.
    positions[i].x += r.amplitude() * w * std::sin(6.2831853f * (r.phase() - 0.5f * uvs[i].x));
  }
  out->setPositions(std::move(positions));
  out->setIndices(std::vector<std::uint32_t>(source->indices().begin(), source->indices().end()));
  return out;
}

void MeshUpdater::start() {
  if (!meshRenderer) meshRenderer = Handle<AnimatedMeshRenderer>(getComponent<AnimatedMeshRenderer>());
  if (!collider) collider = Handle<BoxCollider>(getComponent<BoxCollider>());
  UpdateCollider();
}

void MeshUpdater::lateUpdate() {
  const AnimatedMeshRenderer* r = meshRenderer.get();
  if (!r) return;
  float moved = std::abs(r->phase() - bakedPhase_);
  // From 0.95 to 0.05 the plain difference is 0.9 but the real step is 0.1, still under kPoseStep.
  moved = std::min(moved, 1 - moved);  // the phase wraps at 1
  if (moved >= kPoseStep) UpdateCollider();
}

void MeshUpdater::UpdateCollider() {
  AnimatedMeshRenderer* r = meshRenderer.get();
  BoxCollider* box = collider.get();
  if (!r || !box) return;
  // Noted before baking, so a renderer without a mesh is tried again only after another pose step.
  bakedPhase_ = r->phase();
  baked_.reset();  // the old pose goes first
  baked_ = bake(*r);
  if (!baked_) return;
  const Bounds& b = baked_->bounds();
  box->setCenter(b.center);
  box->setSize(b.size());
}

}  // namespace marevo
