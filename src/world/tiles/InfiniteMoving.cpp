/*
 * Reloads the active scene on any collision, and each frame projects its own position through a
 * camera found at start.
 */
#include "world/tiles/InfiniteMoving.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace marevo {

void InfiniteMoving::start() {
  if (!cam) cam = Handle<Camera>(Camera::main());
  if (Camera* c = cam.get()) camT = c->transform().rotation();
}

void InfiniteMoving::update() {
  // With no camera the last point stays.
  if (Camera* c = cam.get()) playerScreenPoint = c->worldToScreenPoint(transform().position());
  // Every platform the game runs on reads the pointer this way.
  firstClick = true;
  if (Input::getPointerButtonUp(0)) firstClick = false;
}

// The collision is not examined; the active scene's own build index makes this a restart of
// whichever scene is running.
void InfiniteMoving::onCollisionEnter(const Collision&) {
  Engine& engine = Engine::current();
  engine.scenes().loadSceneAsync(engine.activeScene().buildIndex());
}

}  // namespace marevo
