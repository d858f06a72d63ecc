// Trails store paging: the rule lives in SwipeMechanic.
#include "world/player/SwipeMechanicTrails.h"
