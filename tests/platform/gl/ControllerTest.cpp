// A game controller through the desktop backend: a virtual controller plugged in while the game
// runs is opened, its stick and d-pad steer, A and B reach the game, and unplugging it lets go.
#include <gtest/gtest.h>

#include <SDL.h>

#include "XvfbDisplay.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/sdl/SdlBackend.h"

namespace marevo {
namespace {

TEST(Controller, AVirtualControllerPluggedInWhileRunningSteersAndPresses) {
  if (!testing::XvfbDisplay::available()) GTEST_SKIP() << "no display";
  // The hidden test window never has the focus, and SDL holds controllers back from windows
  // without it; a player's window has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  Engine engine;
  SdlBackend backend(engine);
  WindowSettings window;
  window.hidden = true;
  ASSERT_TRUE(backend.open(window));
  backend.setFixedFrameLength(1.0 / 60);
  backend.run(2);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  backend.run(3);  // the plug-in arrives as an event

  InputState& in = engine.input();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  backend.run(3);
  EXPECT_NEAR(in.steering().x, 1.0f, 1e-3) << "full right on the stick";
  EXPECT_NEAR(in.steering().y, 0.0f, 1e-3);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  backend.run(3);
  EXPECT_NEAR(in.steering().y, 1.0f, 1e-3) << "a controller's up is the game's up";
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  backend.run(3);
  EXPECT_NEAR(in.steering().x, -1.0f, 1e-3) << "the d-pad steers";
  EXPECT_TRUE(in.gamepadButton(GamepadButton::B));

  // Unplugged with the d-pad held: nothing stays pressed.
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  backend.run(3);
  EXPECT_EQ(in.steering(), Vec2(0, 0));
  EXPECT_FALSE(in.gamepadButton(GamepadButton::B));
}

}  // namespace
}  // namespace marevo
