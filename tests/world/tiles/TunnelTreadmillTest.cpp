// The tunnel treadmill keeps tiles ahead of the fish, a fixed number, back to back.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "world/tiles/TunnelTreadmill.h"

namespace marevo {
namespace {

TEST(TunnelTreadmill, TilesStayAheadBackToBackAndFollowAJump) {
  Engine engine;
  GameObject tile("Tile");
  GameObject& fish = engine.createObject("Fish");
  TunnelTreadmill& t = engine.createObject("Tube").addComponent<TunnelTreadmill>();
  t.follow = fish;
  t.tileTemplate = Handle<GameObject>(tile);
  t.tileLength = 12;
  t.tilesAhead = 6;
  t.tilesBehind = 1;
  engine.frame(1.0 / 60);
  auto check = [&](float z) {
    std::vector<float> starts;
    for (const auto& h : t.tiles()) starts.push_back(h->transform().position().z);
    std::sort(starts.begin(), starts.end());
    ASSERT_EQ(starts.size(), 8u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_FLOAT_EQ(starts[i] - starts[i - 1], 12.0f) << "at z " << z;
    EXPECT_LE(starts.front(), z) << "the fish is inside the tube";
    EXPECT_GE(starts.back() + 12.0f, z + 12.0f * 6) << "six tiles ahead";
  };
  for (float z = 0; z < 500; z += 0.5f) {
    fish.transform().setPosition({0, 0, z});
    engine.frame(1.0 / 60);
    if (std::fmod(z, 37.0f) < 0.5f) check(z);
  }
  fish.transform().setPosition({0, 0, 0});
  engine.frame(1.0 / 60);
  check(0);
}

}  // namespace
}  // namespace marevo
