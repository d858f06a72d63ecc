// The input as game code reads it: a static facade over the running engine's InputState.
#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Gyroscope.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace marevo {

// Positions and travel are reference-canvas pixels (1080 x 1920, bottom-left origin, y up).
struct Input {
  static int touchCount();
  static Touch getTouch(int index);
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool value);

  static Vec2 pointerPosition();
  static float getAxis(std::string_view name);
  static bool getPointerButton(int button);
  static bool getPointerButtonDown(int button);
  static bool getPointerButtonUp(int button);

  static bool getKey(KeyCode key);
  static bool getKeyDown(KeyCode key);
  static bool getKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  static bool getGamepadButton(GamepadButton button);
  static bool getGamepadButtonDown(GamepadButton button);
  // Keys and controllers' steering, each axis -1..1 (x right, y up).
  static Vec2 steering();
  // Escape, or B on a controller.
  static bool backKeyDown();

  static Gyroscope& gyro();
};

}  // namespace marevo
