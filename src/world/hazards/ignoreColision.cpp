// The layer switch.
#include "world/hazards/ignoreColision.h"

#include "platform/physics/Physics.h"

namespace marevo {

void ignoreColision::start() { Physics::ignoreLayerCollision(0, kPassThroughLayer, true); }

}  // namespace marevo
