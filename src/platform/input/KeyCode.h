// The keys the game reads: letters, digits, the back key and a few editing, arrow and modifier keys.
#pragma once

#include <cstdint>

namespace marevo {

// Escape doubles as the device's back key: a phone backend reports its back button as Escape.
// clang-format off
enum class KeyCode : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Escape, Space, Return, Backspace, Tab,
  ArrowUp, ArrowDown, ArrowLeft, ArrowRight,
  ShiftLeft, ShiftRight, ControlLeft, ControlRight,
  Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

}  // namespace marevo
