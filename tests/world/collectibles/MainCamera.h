// A main camera for tap tests, made in its own file (the render and physics headers do not mix).
#pragma once

#include "platform/engine/Engine.h"

namespace marevo::test {

// At the origin, looking along +z.
GameObject& makeMainCamera(Engine& engine);

}  // namespace marevo::test
