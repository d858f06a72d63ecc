#include "world/scenery/FollowTransform.h"

#include "platform/engine/Transform.h"

namespace marevo {

void FollowTransform::update() {
  if (GameObject* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

// Again once the frame's moves are done, so what looks at it this frame sees where the target is.
void FollowTransform::lateUpdate() { update(); }

}  // namespace marevo
