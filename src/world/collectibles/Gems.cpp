// The bobbing gem.
#include "world/collectibles/Gems.h"

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace marevo {

// Taken once: update() places the gem from this point, so moves made elsewhere are overwritten.
void Gems::start() { posOffset = transform().position(); }

void Gems::update() {
  tempPos = posOffset;
  // With frequency 1 a full bob lasts 2 s, reaching amplitude either way.
  tempPos.y += std::sin(Time::time() * glm::pi<float>() * frequency) * amplitude;
  transform().setPosition(tempPos);
}

}  // namespace marevo
