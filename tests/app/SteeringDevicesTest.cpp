// Keys, a controller's stick and d-pad steer through the same path as a finger: the same course
// steered each way swims the same line, passes the same sections and ends on the same contact.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "persistence/PreferenceKeys.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

// One leg of the course: where to steer (x right, y up, each -1, 0 or 1) and for how many frames.
struct Leg {
  Vec2 to;
  int frames;
};
const std::vector<Leg> kCourse = {{{-1, 0}, 40}, {{0, 1}, 25}, {{0, 0}, 30},   {{1, 0}, 70},  {{0, -1}, 45},
                                  {{1, 1}, 20},  {{0, 0}, 60}, {{-1, -1}, 30}, {{-1, 0}, 35}, {{0, 1}, 50}};

// How a device steers: begin() once before the course, set() and clear() around each leg, frame()
// before every frame of it.
struct Device {
  const char* name;
  std::function<void(InputState&)> begin;
  std::function<void(InputState&, const Vec2&)> set;
  std::function<void(InputState&)> clear;
  std::function<void(InputState&, const Vec2&)> frame;
};

void holdKeys(InputState& in, const Vec2& d, KeyCode left, KeyCode right, KeyCode down, KeyCode up) {
  if (d.x < 0) in.keyPress(left);
  if (d.x > 0) in.keyPress(right);
  if (d.y < 0) in.keyPress(down);
  if (d.y > 0) in.keyPress(up);
}

void holdPad(InputState& in, const Vec2& d) {
  if (d.x < 0) in.gamepadPress(GamepadButton::DpadLeft);
  if (d.x > 0) in.gamepadPress(GamepadButton::DpadRight);
  if (d.y < 0) in.gamepadPress(GamepadButton::DpadDown);
  if (d.y > 0) in.gamepadPress(GamepadButton::DpadUp);
}

// A whole game of its own for each device.
struct Game : test::GameSceneFixture {
  void TestBody() override {}
  PlayerController& fish() { return *GameManager::gameManager->pC; }

  // Plays the course with one device; returns the line the fish swam and how the run ended.
  std::vector<std::string> swim(const Device& device) {
    SetUp();
    Random::initState(5);  // a seed whose first rows the course below swims through
    for (const IntPref* done : {&PrefKeys::basicTutorial, &PrefKeys::coinsTutorial, &PrefKeys::skinTutorial,
                                &PrefKeys::chestTutorial, &PrefKeys::sharkTutorial, &PrefKeys::octopusTutorial})
      done->set(1);
    PrefKeys::termsNConditions2.set(1);
    test::pastTheOnboarding();
    startGame();
    EXPECT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 3));
    press("MenuCanvas/Play");
    EXPECT_TRUE(waitFor([&] { return fish().started && Time::timeScale() > 0.99f; }, 5));
    std::vector<std::string> trace;
    InputState& in = engine.input();
    device.begin(in);
    backend.step();
    int frame = 0;
    for (int lap = 0; lap < 3 && !fish().died; ++lap) {
      for (const Leg& leg : kCourse) {
        device.set(in, leg.to);
        for (int i = 0; i < leg.frames && !fish().died; ++i, ++frame) {
          device.frame(in, leg.to);
          backend.step();
          if (frame % 10 == 0) {
            const Vec3 p = fish().transform().position();
            trace.push_back(
                fmt::format("{}: {:.3f} {:.3f} {:.2f} score {}", frame, p.x, p.y, p.z, fish().currentScore()));
          }
        }
        device.clear(in);
      }
    }
    const GameObject* hit = fish().lastFatalContact.get();
    trace.push_back(fmt::format("frame {}: died {} on {}", frame, fish().died, hit ? hit->path() : "nothing"));
    TearDown();
    return trace;
  }
};

TEST(SteeringDevices, KeysTheStickAndTheDpadSwimTheLineOfTheSameDrag) {
  const float perFrame = PlayerController::kHeldSteerPixelsPerSecond / 60.0f;
  Vec2 finger{540, 960};
  const auto nothing = [](InputState&) {};
  const auto still = [](InputState&, const Vec2&) {};
  const auto letGo = [](InputState& in) { in.releaseAll(); };
  const std::vector<Device> devices = {
      // The finger stays down the whole course and moves a little every frame.
      {"drag",
       [&](InputState& in) {
         finger = {540, 960};
         in.touchBegin(1, in.canvasToWindow(finger));
       },
       still, nothing,
       [&](InputState& in, const Vec2& d) {
         // Diagonals at the same pace as straight moves, as a stick held at full tilt.
         finger += (d == Vec2(0) ? d : glm::normalize(d)) * perFrame;
         in.touchMove(1, in.canvasToWindow(finger));
       }},
      {"arrow keys", nothing,
       [](InputState& in, const Vec2& d) {
         holdKeys(in, d, KeyCode::ArrowLeft, KeyCode::ArrowRight, KeyCode::ArrowDown, KeyCode::ArrowUp);
       },
       letGo, still},
      {"wasd", nothing,
       [](InputState& in, const Vec2& d) { holdKeys(in, d, KeyCode::A, KeyCode::D, KeyCode::S, KeyCode::W); }, letGo,
       still},
      {"controller stick", nothing, [](InputState& in, const Vec2& d) { in.gamepadStick(d); },
       [](InputState& in) {
         in.gamepadStick({0, 0});
       },
       still},
      {"controller d-pad", nothing, holdPad, letGo, still},
  };
  std::vector<std::string> reference;
  for (const Device& d : devices) {
    SCOPED_TRACE(d.name);
    auto game = std::make_unique<Game>();
    const std::vector<std::string> line = game->swim(d);
    game.reset();
    if (reference.empty()) {
      reference = line;
      ASSERT_GT(reference.size(), 20u) << "the course was not swum: " << reference.back();
      continue;
    }
    ASSERT_EQ(line.size(), reference.size());
    for (size_t i = 0; i < line.size(); ++i) EXPECT_EQ(line[i], reference[i]) << "sample " << i;
  }
}

}  // namespace
}  // namespace marevo
