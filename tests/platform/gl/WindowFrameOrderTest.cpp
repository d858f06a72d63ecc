// The window draws each frame in the frame's own rendering step: a scene switched to at the end
// of a frame is never drawn before its objects have started.
#include <gtest/gtest.h>

#include <vector>

#include "XvfbDisplay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The GL driver keeps allocations until the process ends: not ours to report.
#define MAREVO_DRIVER_ALLOCATIONS_BEGIN() __lsan_disable()
#define MAREVO_DRIVER_ALLOCATIONS_END() __lsan_enable()
#else
#define MAREVO_DRIVER_ALLOCATIONS_BEGIN() ((void)0)
#define MAREVO_DRIVER_ALLOCATIONS_END() ((void)0)
#endif

namespace marevo {
namespace {

// Hides its screen when it starts, as a gate that replaces a menu would.
struct HidesAtStart : Behaviour<HidesAtStart> {
  void start() override { gameObject().setActive(false); }
};

TEST(WindowFrameOrder, AScenesFirstPictureIsDrawnAfterItsObjectsStarted) {
  if (!testing::XvfbDisplay::available()) GTEST_SKIP() << "no display and no Xvfb";
  MAREVO_DRIVER_ALLOCATIONS_BEGIN();
  struct End {
    ~End() { MAREVO_DRIVER_ALLOCATIONS_END(); }
  } end;
  Engine engine;
  SdlBackend window(engine);
  if (!window.open(WindowSettings{64, 64, "frame order", true})) GTEST_SKIP() << "no GL 3.3 window";
  engine.scenes().add("First", [](SceneBuild&) {});
  engine.scenes().add("Second", [](SceneBuild& b) {
    b.step([](Scene& s) { s.createObject("Menu").addComponent<HidesAtStart>(); });
  });
  engine.scenes().loadScene(0);
  int drawnWithTheMenu = 0, drawnOfTheSecond = 0;
  window.setDraw([&](int, int) {
    if (engine.activeScene().name() != "Second") return;
    ++drawnOfTheSecond;
    if (GameObject* menu = engine.find("Menu"); menu && menu->activeInHierarchy()) ++drawnWithTheMenu;
  });
  window.run(2);
  engine.scenes().loadScene(1);  // switched to at the end of the next frame
  window.run(3);
  EXPECT_GT(drawnOfTheSecond, 0);
  EXPECT_EQ(drawnWithTheMenu, 0) << drawnOfTheSecond;
}

// The render scale is judged by a frame's work: the draw counts, the swap that follows does not.
TEST(WindowFrameOrder, AFramesWorkIsReportedWithItsDrawAndBeforeItsSwap) {
  if (!testing::XvfbDisplay::available()) GTEST_SKIP() << "no display and no Xvfb";
  MAREVO_DRIVER_ALLOCATIONS_BEGIN();
  struct End {
    ~End() { MAREVO_DRIVER_ALLOCATIONS_END(); }
  } end;
  Engine engine;
  SdlBackend window(engine);
  if (!window.open(WindowSettings{64, 64, "frame work", true})) GTEST_SKIP() << "no GL 3.3 window";
  engine.scenes().add("Only", [](SceneBuild&) {});
  engine.scenes().loadScene(0);
  int draws = 0;
  std::vector<int> drawsWhenReported;
  std::vector<double> worked;
  window.setDraw([&](int, int) { ++draws; });
  window.setFrameWorked([&](double seconds) {
    drawsWhenReported.push_back(draws);
    worked.push_back(seconds);
  });
  window.run(4);
  ASSERT_EQ(worked.size(), 4u) << "one report a frame";
  for (std::size_t i = 0; i < worked.size(); ++i) {
    EXPECT_EQ(drawsWhenReported[i], static_cast<int>(i) + 1) << "reported after frame " << i << "'s draw";
    EXPECT_GT(worked[i], 0.0);
  }
  // Every frame but the first is timed from the previous frame's start, swap included.
  const std::vector<double>& durations = window.frameDurations();
  ASSERT_EQ(durations.size(), 3u);
  for (std::size_t i = 0; i < durations.size(); ++i) EXPECT_LE(worked[i], durations[i]) << "frame " << i;
}

}  // namespace
}  // namespace marevo
