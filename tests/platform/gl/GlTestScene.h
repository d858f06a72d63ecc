// Shared bits of the renderer tests: a unit box mesh and a scene builder on a real engine.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace marevo::testing {

// A box of side 1 centred on the origin, faces wound clockwise seen from outside.
inline std::shared_ptr<Mesh> unitBox() {
  auto mesh = std::make_shared<Mesh>("box");
  std::vector<Vec3> p;
  std::vector<Vec3> n;
  std::vector<std::uint32_t> idx;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float s : {-1.0f, 1.0f}) {
      const Vec3 normal = axes[a] * s;
      const Vec3 u = axes[(a + 1) % 3];
      const Vec3 v = axes[(a + 2) % 3];
      const auto base = static_cast<std::uint32_t>(p.size());
      for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        p.push_back(normal * 0.5f + (u * c.x + v * c.y) * 0.5f);
        n.push_back(normal);
      }
      // Wind so that cross(b - a, c - a) points along the normal.
      const Vec3 cr = glm::cross(p[base + 1] - p[base], p[base + 2] - p[base]);
      if (glm::dot(cr, normal) > 0) {
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      } else {
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      }
    }
  }
  mesh->setPositions(std::move(p));
  mesh->setNormals(std::move(n));
  mesh->setIndices(std::move(idx));
  return mesh;
}

inline std::shared_ptr<Material> unlit(const Color& c, const std::string& shader = "Unlit/Color") {
  auto m = Material::create(shader, "test");
  m->setColor(c);
  return m;
}

inline MeshRenderer& addBox(Engine& engine, const Vec3& at, std::shared_ptr<const Mesh> mesh,
                            std::shared_ptr<Material> material, const Vec3& scale = {1, 1, 1}) {
  auto& g = engine.createObject("box");
  g.transform().setPosition(at);
  g.transform().setLocalScale(scale);
  auto& r = g.addComponent<MeshRenderer>();
  r.setMesh(std::move(mesh));
  r.setSharedMaterial(std::move(material));
  return r;
}

inline Camera& addCamera(Engine& engine, const Color& background) {
  auto& g = engine.createObject("camera");
  g.setTag("MainCamera");
  auto& c = g.addComponent<Camera>();
  c.setBackgroundColor(background);
  return c;
}

}  // namespace marevo::testing
