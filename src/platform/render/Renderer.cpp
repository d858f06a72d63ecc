// Shared-versus-own material bookkeeping and registry membership of every renderer.
#include "platform/render/Renderer.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // With the flag cleared, the next material() call copies this material instead of handing out
  // the shared one for changes.
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    if (material_) {
      material_ = material_->instantiate();
    } else {
      spdlog::warn("[render] renderer on '{}' has no material; made a default one for it", gameObject().name());
      material_ = Material::create("Standard", "Default (Instance)");
    }
    // Set on both paths, so later calls return the same instance until setSharedMaterial() clears
    // the flag.
    ownsMaterial_ = true;
  }
  return *material_;
}

Bounds Renderer::worldBounds() const {
  const Mat4& m = transform().localToWorld();
  // Matrices are column-major: column 3 holds the translation, which is the object's world
  // position.
  if (!mesh_) return {Vec3(m[3]), Vec3(0)};
  return mesh_->bounds().transformed(m);
}

// entry_ keeps the membership that onDisable() gives up.
void Renderer::onEnable() { RenderRegistry::of(gameObject().scene()->engine()).enter(*this, entry_); }

void Renderer::onDisable() { RenderRegistry::leave(entry_); }

}  // namespace marevo
