// The pool: slots are reused across many start/finish cycles without heap allocations, it grows
// (with a warning) rather than fail, and a handle to a finished tween is harmless even when reused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/engine/GameObject.h"

// Counts heap allocations while a test asks for it.
namespace {
bool countAllocations = false;
int allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Out of line, so the optimiser does not pair an inlined free with the caller's new and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace marevo {
namespace {

using tweentest::floatTween;
using tweentest::frames;
using tweentest::LogCapture;

TEST(TweenPool, ReusesSlotsOverManyCyclesWithoutGrowing) {
  Engine engine;
  TweenManager& pool = engine.tweens();
  EXPECT_EQ(pool.capacity(), 1250);
  EXPECT_EQ(pool.activeCount(), 0);
  LogCapture log;
  std::vector<float> values(1200, 0.0f);
  for (int cycle = 0; cycle < 6; ++cycle) {
    for (size_t i = 0; i < values.size(); ++i) {
      float* v = &values[i];
      // Mixed lengths, so slots free up in a different order each cycle.
      const float duration = 0.05f + 0.01f * static_cast<float>((i * 7 + static_cast<size_t>(cycle)) % 20);
      Tweens::to([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(cycle + 1), duration);
    }
    EXPECT_EQ(pool.activeCount(), 1200);
    frames(engine, 20);
    EXPECT_EQ(pool.activeCount(), 0) << "cycle " << cycle;
    for (const float v : values) ASSERT_EQ(v, static_cast<float>(cycle + 1));
  }
  EXPECT_EQ(pool.capacity(), 1250);
  EXPECT_EQ(log.warnings(), 0);
}

TEST(TweenPool, SteadyRunMakesNoHeapAllocations) {
  Engine engine;
  GameObject& shoal = engine.createObject("shoal");
  std::vector<float> values(1000, 0.0f);
  int completes = 0;
  // Counted cycles drive the facility's own update, so only the tweens' allocations count.
  auto cycle = [&](bool throughEngine) {
    for (float& v : values) {
      float* p = &v;
      Tweens::to([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.2f)
          .setEase(Ease::InOutBack)
          .setLoops(2, LoopType::Yoyo)
          .setId("wave-of-the-whole-shoal")
          .onComplete([&completes] { ++completes; });
    }
    Tweens::moveBy(shoal.transform(), {0, 0, 1}, 0.3f).setDelay(0.1f);
    for (int i = 0; i < 40; ++i) {
      if (throughEngine) {
        engine.frame(tweentest::kFrame);
      } else {
        engine.tweens().update(1.0f / 64, 1.0f / 64);
      }
    }
  };
  cycle(true);  // first use of the slots
  allocations = 0;
  countAllocations = true;
  cycle(false);
  cycle(false);
  countAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(completes, 3000);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST(TweenPool, ChainsStartedFromCallbacksFitInAFullPool) {
  // Three chains in four slots: each step needs the slot its predecessor frees on the same frame.
  Engine engine(EngineSettings{.tweenCapacity = 4});
  LogCapture log;
  float x[3] = {0, 0, 0};
  int links = 0;
  // Each tween starts the next one on its own property when it completes.
  struct Chain {
    static void run(float* v, int* links, int left) {
      Tweens::to([v] { return *v; }, [v](float n) { *v = n; }, *v + 1, 0.1f).onComplete([v, links, left] {
        ++*links;
        if (left > 1) run(v, links, left - 1);
      });
    }
  };
  for (float& v : x) Chain::run(&v, &links, 10);
  EXPECT_EQ(engine.tweens().activeCount(), 3);
  frames(engine, 100);
  EXPECT_EQ(links, 30);
  for (const float v : x) EXPECT_EQ(v, 10);
  EXPECT_EQ(engine.tweens().capacity(), 4);
  EXPECT_EQ(log.warnings(), 0);
}

TEST(TweenPool, GrowsWithAWarningWhenFull) {
  Engine engine(EngineSettings{.tweenCapacity = 8});
  LogCapture log;
  std::vector<float> values(9, 0.0f);
  std::vector<Tween> tweens;
  for (float& v : values) tweens.push_back(floatTween(v, 2, 0.25f));
  EXPECT_EQ(log.warnings(), 1);
  EXPECT_TRUE(log.contains("tweenCapacity"));
  EXPECT_GE(engine.tweens().capacity(), 9);
  EXPECT_EQ(engine.tweens().activeCount(), 9);
  for (const Tween& t : tweens) EXPECT_TRUE(t.isActive());
  frames(engine, 20);
  for (const float v : values) EXPECT_EQ(v, 2);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST(TweenPool, BadCapacityIsLoggedAndReplaced) {
  LogCapture log;
  TweenManager pool(0);
  EXPECT_EQ(log.warnings(), 1);
  EXPECT_GT(pool.capacity(), 0);
}

TEST(StaleHandle, DoesNothingEvenWhenItsSlotHoldsANewTween) {
  Engine engine;
  float a = 0;
  float b = 0;
  int oldCallbacks = 0;
  Tween old = floatTween(a, 1, 0.25f);
  frames(engine, 20);
  ASSERT_FALSE(old.isActive());
  EXPECT_EQ(a, 1);

  // The freed slot is the first one handed out again.
  Tween fresh = floatTween(b, 1, 1).setEase(Ease::Linear);
  old.pause();
  old.kill(true);
  old.complete();
  old.goTo(0.9f);
  old.rewind();
  old.restart();
  old.playBackwards();
  old.setDelay(3).setLoops(5).setEase(Ease::InBounce).setRealTime().onComplete([&oldCallbacks] { ++oldCallbacks; });
  EXPECT_FALSE(old.isActive());
  EXPECT_FALSE(old.isPlaying());
  EXPECT_EQ(old.elapsed(), 0);
  EXPECT_EQ(old.duration(), 0);
  EXPECT_EQ(old.target(), nullptr);
  EXPECT_FALSE(old == fresh);

  EXPECT_TRUE(fresh.isPlaying());
  frames(engine, 32);
  EXPECT_NEAR(b, 0.5f, 1e-5) << "the new tween kept its own settings";
  frames(engine, 40);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(oldCallbacks, 0);

  Tween never;
  never.kill();
  never.play();
  EXPECT_FALSE(never.isActive());
}

TEST(StaleHandle, FromAnEngineThatIsGoneTouchesNothingInTheNextOne) {
  Tween kept;
  float x = 0;
  {
    Engine first;
    kept = floatTween(x, 1, 1);
  }
  kept.kill();  // no engine at all
  Engine second;
  float y = 0;
  Tween t = floatTween(y, 1, 0.25f);
  kept.pause();
  kept.kill();
  EXPECT_TRUE(t.isPlaying());
  frames(second, 20);
  EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace marevo
