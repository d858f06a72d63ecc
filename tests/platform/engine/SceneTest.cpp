// Scenes built by code: loading by index, background loading with progress, held activation,
// objects kept across loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace marevo {
namespace {

// Counts wakes and destroys in static counters, so the totals outlive the objects and scenes that
// produced them. The fixture registers two scenes as lists of build steps, reached by their order
// of adding: 0 for the loading scene, 1 for the game. Tests ask for a load, step frames to let it
// take effect, and then check which objects can be found and how far the counters have moved.
struct Marker : Behaviour<Marker> {
  static inline int awakes = 0;
  static inline int destroys = 0;
  void awake() override { ++awakes; }
  void onDestroy() override { ++destroys; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters are shared between tests, so they are set back to zero here.
    Marker::awakes = Marker::destroys = 0;
    engine.scenes().add("Loading", [](SceneBuild& b) {
      b.step([](Scene& s) { s.createObject("LoadingCanvas").addComponent<Marker>(); });
    });
    engine.scenes().add("Game", [](SceneBuild& b) {
      for (int i = 0; i < 4; ++i) {
        // The steps run after this loop has ended, so i is captured by value.
        b.step([i](Scene& s) { s.createObject("Part" + std::to_string(i)).addComponent<Marker>(); });
      }
    });
  }
  Engine engine;
};

TEST_F(SceneTest, LoadByIndexReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.scenes().loadScene(0));
  EXPECT_EQ(engine.find("LoadingCanvas"), nullptr);
  engine.frame(1.0 / 60);
  EXPECT_NE(engine.find("LoadingCanvas"), nullptr);
  EXPECT_EQ(engine.activeScene().buildIndex(), 0);
  EXPECT_EQ(Marker::awakes, 1);
  EXPECT_FALSE(engine.scenes().loadScene(7)) << "an unknown index is refused";
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndHoldsActivation) {
  engine.scenes().loadScene(0);
  engine.frame(1.0 / 60);
  auto load = engine.scenes().loadSceneAsync(1);
  ASSERT_TRUE(load);
  // Set before the first frame, since the load would otherwise go on to activate once its steps
  // are done.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    engine.frame(1.0 / 60);
    progress.push_back(load->progress());
  }
  // Four steps share 0.9 at one step a frame, so each adds 0.225. The last tenth belongs to
  // activation, which is held.
  EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                             std::vector<float>{0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(Marker::awakes, 1) << "objects of a scene still loading sleep";
  EXPECT_NE(engine.find("LoadingCanvas"), nullptr);

  load->allowSceneActivation = true;
  engine.frame(1.0 / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.find("LoadingCanvas"), nullptr);
  EXPECT_NE(engine.find("Part3"), nullptr);
  // One wake from the loading scene plus four from the parts.
  EXPECT_EQ(Marker::awakes, 5);
  EXPECT_EQ(Marker::destroys, 1) << "the old scene is torn down with its callbacks";
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
  auto& services = engine.createObject("Services");
  services.addComponent<Marker>();
  engine.dontDestroyOnLoad(services);
  Handle<GameObject> kept(services);
  engine.scenes().loadScene(1);
  engine.frame(1.0 / 60);
  engine.scenes().loadScene(0);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(kept);
  EXPECT_EQ(engine.find("Services"), kept.get());
  // These are the four parts, removed when scene 0 replaced scene 1; losing the kept object would
  // have made it 5.
  EXPECT_EQ(Marker::destroys, 4);
}

// A manager that keeps itself across loads as it wakes.
struct KeepsItself : Behaviour<KeepsItself> {
  // Moves its object out of the new scene in the middle of waking, so the list of roots changes
  // while the engine is working through it.
  void awake() override {
    ++Marker::awakes;
    Engine::current().dontDestroyOnLoad(gameObject());
  }
};

TEST_F(SceneTest, RootsAfterOneThatKeepsItselfStillWake) {
  engine.scenes().add("Managers", [](SceneBuild& b) {
    b.step([](Scene& s) {
      s.createObject("Clock").addComponent<KeepsItself>();
      s.createObject("Timer").addComponent<KeepsItself>();
      s.createObject("Menu").addComponent<Marker>();
    });
  });
  // Index 2 comes after the two scenes from SetUp. If waking went by position in the shrinking
  // list, Timer would slide into Clock's place and be passed over, and the count would fall short
  // of 3.
  engine.scenes().loadScene(2);
  engine.frame(1.0 / 60);
  EXPECT_EQ(Marker::awakes, 3);
  for (const char* name : {"Clock", "Timer", "Menu"}) EXPECT_NE(engine.find(name), nullptr) << name;
  EXPECT_EQ(engine.keptScene().roots().size(), 2u);
}

}  // namespace
}  // namespace marevo
