// Waypoint navigation: the shortest way over a small graph, then a walk along it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"
#include "world/paths/PathManager.h"
#include "world/paths/Waypoint.h"

namespace marevo {
namespace {

//   A ---- B ---- D        E (alone)
//    \          /
//     ---- C --           the way through C is shorter
class Paths : public test::EngineFixture {
 protected:
  std::map<char, Waypoint*> w;
  void SetUp() override {
    const std::pair<char, Vec3> at[] = {
        {'A', {0, 0, 0}}, {'B', {0, 5, 5}}, {'C', {0, 0, 5}}, {'D', {0, 0, 10}}, {'E', {20, 0, 0}}};
    for (auto [name, p] : at) {
      GameObject& g = engine.createObject(std::string(1, name));
      g.setTag("Waypoint");
      g.transform().setPosition(p);
      w[name] = &g.addComponent<Waypoint>();
    }
    link('A', 'B');
    link('B', 'D');
    link('A', 'C');
    link('C', 'D');
  }
  void link(char a, char b) {
    w[a]->neighbors.emplace_back(*w[b]);
    w[b]->neighbors.emplace_back(*w[a]);
  }
  static std::vector<Vec3> drain(std::stack<Vec3> s) {
    std::vector<Vec3> out;
    for (; !s.empty(); s.pop()) out.push_back(s.top());
    return out;
  }
};

TEST_F(Paths, PlansTheShortestWayOrNothing) {
  struct Case {
    Vec3 from, to;
    std::vector<Vec3> points;  // in walking order, starting where the walker stands
  };
  const Vec3 here{0.5f, 0, -0.5f};
  const Case cases[] = {
      {here, {0, 0, 10.5f}, {here, {0, 0, 5}, {0, 0, 10}}},  // A to D through C
      {here, {0, 4, 5}, {here, {0, 5, 5}}},                  // A to B, a neighbour
      {here, {19, 0, 0}, {}},                                // E: not connected
      {here, {0.2f, 0, 0.3f}, {}},                           // the same waypoint
  };
  for (const Case& c : cases) {
    GameObject& walker = engine.createObject("Walker");
    walker.transform().setPosition(c.from);
    PathManager& pm = walker.addComponent<PathManager>();
    pm.NavigateTo(c.to);
    const std::vector<Vec3> got = drain(pm.currentPath);
    ASSERT_EQ(got.size(), c.points.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(glm::distance(got[i], c.points[i]), 0, 1e-5f) << i;
    engine.destroy(walker);
    frames(1);
  }
}

TEST_F(Paths, WalksThePathAtItsSpeedAndStops) {
  GameObject& walker = engine.createObject("Walker");
  PathManager& pm = walker.addComponent<PathManager>();
  pm.walkSpeed = 5;
  pm.firstWay = w['D']->gameObject();
  frames(1);  // starts: plans A, C, D
  seconds(1.0);
  EXPECT_NEAR(walker.transform().position().z, 5, 0.2f) << "one second at 5 units a second";
  seconds(1.5);
  EXPECT_NEAR(glm::distance(walker.transform().position(), Vec3(0, 0, 10)), 0, 1e-3f);
  EXPECT_TRUE(pm.currentPath.empty());
  EXPECT_EQ(pm.moveTimeTotal, 0);
}

TEST_F(Paths, TheFirstOfTwoEquallyNearWaypointsWins) {
  // Halfway between A and C.
  EXPECT_EQ(PathManager::FindClosestWaypoint({0, 0, 2.5f}), w['A']);
  EXPECT_EQ(PathManager::FindClosestWaypoint({0, 0, 2.6f}), w['C']);
}

}  // namespace
}  // namespace marevo
