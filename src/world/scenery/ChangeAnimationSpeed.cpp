/*
 * Writes desiredSpeed once, so changing the field after start() has no effect; a missing Animation
 * or "swim" state is passed over.
 */
#include "world/scenery/ChangeAnimationSpeed.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animation.h"

namespace marevo {

void ChangeAnimationSpeed::start() {
  if (Animation* a = getComponent<Animation>())
    if (AnimationState* swim = a->state("swim")) swim->speed = desiredSpeed;
}

}  // namespace marevo
