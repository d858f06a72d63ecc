// Walks its object along a waypoint graph: NavigateTo() plans the shortest way (A*) between the
// waypoints nearest to the object and to the destination, and each frame the object moves from
// point to point at walkSpeed units per second.
#pragma once

#include <stack>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class Waypoint;

class PathManager : public Behaviour<PathManager> {
 public:
  float walkSpeed = 5;
  Handle<GameObject> firstWay;
  std::stack<Vec3> currentPath;
  Vec3 currentWaypointPosition{0, 0, 0};
  float moveTimeTotal = 0;
  float moveTimeCurrent = 0;
  Vec3 curPos{0, 0, 0};
  Vec3 lastPos{0, 0, 0};

  void start() override;
  void update() override;

  void NavigateTo(const Vec3& destination);
  void Stop();
  // The waypoint of the objects tagged "Waypoint" nearest to the target (the first of equals).
  static Waypoint* FindClosestWaypoint(const Vec3& target);

 private:
  bool wasStill_ = false;
};

}  // namespace marevo
