// Base of everything drawn with a mesh and a material: the mesh, the shared material or the
// renderer's own instance of it, and the visible and cast-shadows flags. Live renderers are in the
// render registry.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the source's material, even one the source owns: it makes its own on request.
  Renderer(const Renderer& other)
      : Component(other),
        mesh_(other.mesh_),
        material_(other.material_),
        visible_(other.visible_),
        castShadows_(other.castShadows_),
        receiveShadows_(other.receiveShadows_) {}

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  // The material as shared with other renderers (after material() this is the own instance).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Puts a shared material in place, dropping any own instance.
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: the first call copies the shared one, so changes made through it
  // touch no other renderer. With no material at all it starts from a default one.
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool v) { castShadows_ = v; }
  bool receiveShadows() const { return receiveShadows_; }
  void setReceiveShadows(bool v) { receiveShadows_ = v; }

  // Visible, with a mesh and a material: what a renderer should draw.
  bool drawable() const { return visible_ && mesh_ && material_; }
  // The mesh bounds in world space (a point at the object when there is no mesh).
  Bounds worldBounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  bool visible_ = true;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
