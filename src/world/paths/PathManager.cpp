/*
 * Turns a destination into a stack of points and walks the object along it. NavigateTo() searches
 * from the waypoint nearest the object to the one nearest the destination, leaves a `previous`
 * link on each node it reaches, and follows those links back from the goal to fill the stack.
 * update() then pops one point at a time and interpolates towards the next over a time taken from
 * the leg's length. The search's bookkeeping lives on the waypoints themselves, so each search
 * overwrites what earlier ones left there.
 */
#include "world/paths/PathManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "world/paths/Waypoint.h"

namespace marevo {

namespace {
float distanceBetween(const Waypoint& a, const Waypoint& b) {
  return glm::distance(a.transform().position(), b.transform().position());
}
}  // namespace

void PathManager::start() {
  if (GameObject* first = firstWay.get()) NavigateTo(first->transform().position());
}

Waypoint* PathManager::FindClosestWaypoint(const Vec3& target) {
  Waypoint* best = nullptr;
  float bestDistance = 0;
  for (GameObject* g : Engine::current().findGameObjectsWithTag("Waypoint")) {
    Waypoint* w = g->getComponent<Waypoint>();
    if (!w) continue;
    const float d = glm::distance(g->transform().position(), target);
    if (!best || d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  return best;
}

void PathManager::NavigateTo(const Vec3& destination) {
  // The old route goes first, so a failed search leaves nothing to walk.
  currentPath = {};
  Waypoint* start = FindClosestWaypoint(transform().position());
  Waypoint* goal = FindClosestWaypoint(destination);
  if (!start || !goal || start == goal) return;

  struct Open {
    Waypoint* node;
    float estimate;
  };
  std::vector<Open> open;
  std::vector<Waypoint*> closed;
  auto isIn = [](const auto& list, Waypoint* w, auto key) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return key(e) == w; });
  };
  start->previous = {};
  start->distance = 0;
  open.push_back({start, distanceBetween(*start, *goal)});
  bool reached = false;
  while (!open.empty()) {
    // Lowest estimate first; equal estimates are both kept and either may come first.
    auto lowest = std::min_element(open.begin(), open.end(),
                                   [](const Open& a, const Open& b) { return a.estimate < b.estimate; });
    Waypoint* current = lowest->node;
    open.erase(lowest);
    closed.push_back(current);
    if (current == goal) {
      reached = true;
      break;
    }
    for (const Handle<Waypoint>& h : current->neighbors) {
      Waypoint* n = h.get();
      if (!n) continue;
      if (isIn(closed, n, [](Waypoint* w) { return w; })) continue;
      if (isIn(open, n, [](const Open& o) { return o.node; })) continue;
      n->previous = *current;
      n->distance = current->distance + distanceBetween(*current, *n);
      open.push_back({n, n->distance + distanceBetween(*n, *goal)});
    }
  }
  if (!reached) return;
  // Pushed from the goal backwards, so the next point is always on top. For start A, then B and
  // goal C, the stack pops as own position, B, C; A is left out because the walk begins where the
  // object stands.
  for (Waypoint* w = goal; w && w != start; w = w->previous.get()) currentPath.push(w->transform().position());
  currentPath.push(transform().position());
}

void PathManager::Stop() {
  currentPath = {};
  moveTimeTotal = 0;
  moveTimeCurrent = 0;
}

void PathManager::update() {
  curPos = transform().position();
  // Said once when it comes to a stop, not every frame it stands still.
  const bool still = curPos == lastPos;
  if (still && !wasStill_) spdlog::debug("[paths] '{}': Not moving", gameObject().name());
  wasStill_ = still;
  lastPos = curPos;
  if (currentPath.empty()) return;
  if (moveTimeCurrent < moveTimeTotal) {
    // Capped at the total, so the last step of a leg lands exactly on its point.
    moveTimeCurrent = std::min(moveTimeTotal, moveTimeCurrent + Time::deltaTime());
    transform().setPosition(glm::mix(currentWaypointPosition, currentPath.top(), moveTimeCurrent / moveTimeTotal));
    return;
  }
  // The point just reached becomes the start of the next leg; a leg of 10 units at speed 5 then
  // takes 2 s.
  currentWaypointPosition = currentPath.top();
  currentPath.pop();
  if (!currentPath.empty()) {
    moveTimeCurrent = 0;
    moveTimeTotal = glm::distance(currentWaypointPosition, currentPath.top()) / walkSpeed;
  } else {
    Stop();
  }
}

}  // namespace marevo
