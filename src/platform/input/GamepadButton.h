// The game controller buttons the game reads (positions as on the common controller layout).
#pragma once

#include <cstdint>

namespace marevo {

// A is the bottom face button (press), B the right one (back).
enum class GamepadButton : std::uint8_t { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace marevo
