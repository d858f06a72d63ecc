// Horizontal swipes page through the trails store, by the same rule as the skins store.
#pragma once

#include "world/player/SwipeMechanic.h"

namespace marevo {

class SwipeMechanicTrails : public Behaviour<SwipeMechanicTrails, SwipeMechanic> {};

}  // namespace marevo
