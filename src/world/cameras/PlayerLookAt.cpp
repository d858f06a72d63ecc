/*
 * Turns speed into travelled distance in t on each physics step and restarts a short glide towards
 * a point ahead; changeSpeed() edits the same path, t and glide between steps.
 */
#include "world/cameras/PlayerLookAt.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace marevo {

void PlayerLookAt::fixedUpdate() {
  BezierPath* p = path.get();
  if (!p) return;
  t += speed * Time::deltaTime();
  // The running glide goes first, so two tweens do not pull the transform at once.
  move_.kill();
  move_ = Tweens::move(transform(), p->pointAtDistance(t + kAhead), 0.3f);
}

void PlayerLookAt::changeSpeed(float speedT) {
  speed = speedT;
  BezierPath* p = path.get();
  BezierPath* start = initialPath.get();
  if (p && start) {
    std::vector<BezierPoint> points = p->points();
    const auto& from = start->points();
    for (size_t i = 0; i < points.size() && i < from.size(); ++i) {
      points[i].position = from[i].position;
      points[i].handleIn = from[i].handleIn;
    }
    p->setPoints(std::move(points));
  }
  ++calls;
  if (calls % 2 == 0) {
    // From t = 100 this goes to 60, from 30 to 0.
    t = std::max(0.0f, t - kStepBack);
    move_.kill();
    if (start) transform().setPosition(start->pointAtDistance(t));
  }
}

}  // namespace marevo
