// Level of detail for a school of small fish: past a distance from the camera its fish swap to the
// far mesh, and back when it comes near again (with a margin, so a school on the line does not
// flicker between the two).
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace marevo {

class SchoolDetail : public Behaviour<SchoolDetail> {
 public:
  std::shared_ptr<const Mesh> nearMesh, farMesh;
  float farFrom = 18.0f;
  float margin = 2.0f;
  bool far = false;

  void lateUpdate() override;
  // Puts every fish of the school on the near or far mesh.
  void useFar(bool useFar);
};

}  // namespace marevo
