// The fish-following marker.
#include "world/hazards/MoveLikePlayer.h"

#include "platform/engine/Transform.h"
#include "world/hazards/FishFinder.h"

namespace marevo {

// Copies the fish's position each frame and leaves the object where it is while there is no fish.
void MoveLikePlayer::update() {
  if (GameObject* fish = FishFinder::fish()) transform().setPosition(fish->transform().position());
}

}  // namespace marevo
