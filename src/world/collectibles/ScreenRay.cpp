// Canvas point -> window pixels (top-left origin) -> the main camera's view -> a world ray.
#include "world/collectibles/ScreenRay.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"

namespace marevo {

bool ScreenRay::fromCanvas(const Vec2& canvasPoint, Vec3& origin, Vec3& direction) {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const InputState& input = Engine::current().input();
  const Vec2 w = input.canvasToWindow(canvasPoint);
  const Vec3 viewport{w.x / static_cast<float>(input.screenWidth()),
                      1.0f - w.y / static_cast<float>(input.screenHeight()), 1.0f};
  origin = camera->transform().position();
  direction = camera->viewportToWorldPoint(viewport) - origin;
  return true;
}

}  // namespace marevo
