// The quicker octopus has no behaviour of its own beyond its rise speed.
#include "world/hazards/OctopusActivationFast.h"
