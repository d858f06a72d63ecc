// The tap tests' camera.
#include "world/collectibles/MainCamera.h"

#include "platform/render/Camera.h"

namespace marevo::test {

GameObject& makeMainCamera(Engine& engine) {
  GameObject& cam = engine.createObject("Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  return cam;
}

}  // namespace marevo::test
