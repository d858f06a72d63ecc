// The tunnel treadmill keeps tiles ahead of the fish, a fixed number, back to back.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "world/tiles/TunnelTreadmill.h"

namespace marevo {
namespace {

// Drives a treadmill frame by frame and reads back where its tiles lie, first for a fish that
// swims forward and jumps back to the start, then for a camera crossing the end of the rear tile.
// Both tests set the fields and run one frame before they look at the tiles.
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
  // Sorted first, so the order in which tiles() lists them does not matter. Eight tiles are one
  // behind, six ahead and the one around the fish.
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
    // True at multiples of 37 only. As 37 is 3 * 12 + 1, each check finds the fish one unit
    // further into a tile.
    if (std::fmod(z, 37.0f) < 0.5f) check(z);
  }
  fish.transform().setPosition({0, 0, 0});
  engine.frame(1.0 / 60);
  check(0);
}

// The rear tile goes to the front only once it lies wholly behind the camera showing the fish.
TEST(TunnelTreadmill, TheRearTileLeavesOnlyWhenItIsBehindTheCamera) {
  Engine engine;
  GameObject tile("Tile");
  GameObject& fish = engine.createObject("Fish");
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  TunnelTreadmill& t = engine.createObject("Tube").addComponent<TunnelTreadmill>();
  t.follow = fish;
  t.tileTemplate = Handle<GameObject>(tile);
  t.tileLength = 12;
  t.tilesAhead = 6;
  t.tilesBehind = 1;
  engine.frame(1.0 / 60);
  auto rear = [&] {
    float z = 1e9f;
    for (const auto& h : t.tiles()) z = std::min(z, h->transform().position().z);
    return z;
  };
  // Taken once: the first case must leave the rear tile in place for the second to test the same
  // edge.
  const float rearEnd = rear() + 12;
  struct Case {
    float cameraBehind;  // of the fish
    float cameraZ;
    bool released;
  };
  // The camera follows 3.4 behind; only its own z decides.
  const Case cases[] = {{3.4f, rearEnd - 0.05f, false}, {3.4f, rearEnd + 0.05f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("camera at z " + std::to_string(c.cameraZ));
    const float before = rear();
    fish.transform().setPosition({0, 0, c.cameraZ + c.cameraBehind});
    cam.transform().setPosition({0, 1, c.cameraZ});
    engine.frame(1.0 / 60);
    EXPECT_EQ(rear() > before, c.released);
  }
}

}  // namespace
}  // namespace marevo
