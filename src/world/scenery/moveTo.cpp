/*
 * Leaves the moving to a PathMove component added at start.
 */
#include "world/scenery/moveTo.h"

#include "platform/curves/PathMove.h"
#include "platform/engine/GameObject.h"

namespace marevo {

void moveTo::start() {
  BezierPath* p = path.get();
  if (!p || p->length() <= 0) return;
  PathMove& move = gameObject().addComponent<PathMove>();
  move.path = *p;
  // Length over time: a 20-unit path runs at 4 units per second.
  move.speed = p->length() / kSeconds;
  move.loop = false;
  move.apply();
}

}  // namespace marevo
