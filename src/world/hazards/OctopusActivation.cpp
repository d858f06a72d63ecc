// The rising octopus and its ink.
#include "world/hazards/OctopusActivation.h"

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "world/hazards/FishFinder.h"

namespace marevo {

// Once `move` is set, lifts the body a step each frame and opens the ink clouds. The fish found at
// start is just a condition: without it update does nothing.
void OctopusActivation::start() {
  if (GameObject* fish = FishFinder::fish()) player = *fish;
}

void OctopusActivation::update() {
  if (!player || !move) return;
  if (GameObject* body = Octopus.get()) {
    Transform& t = body->transform();
    t.setPosition(t.position() + math::up * (riseSpeed() * Time::deltaTime()));
  }
  spread(cloud1.get());
  spread(cloud2.get());
}

void OctopusActivation::spread(GameObject* cloud) {
  // update calls this every frame, and the cloud's own active flag makes it act once; a cloud that
  // starts out active is therefore never grown.
  if (!cloud || cloud->activeSelf()) return;
  cloud->setActive(true);
  Tweens::scale(cloud->transform(), Vec3(6, 6, 6), 6.0f);
}

}  // namespace marevo
