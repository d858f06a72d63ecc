// The interface's palette and type sizes, shared by every screen so they look of one piece.
#pragma once

#include "platform/engine/Math.h"

namespace marevo {

struct UiTheme {
  static constexpr Color ink{0.04f, 0.10f, 0.18f, 0.86f};    // panels over the water
  static constexpr Color deep{0.02f, 0.06f, 0.12f, 0.94f};   // full-screen backdrops
  static constexpr Color shade{0.02f, 0.06f, 0.12f, 0.62f};  // dimming behind a popup
  static constexpr Color card{0.07f, 0.17f, 0.29f, 0.97f};   // popup cards
  static constexpr Color accent{1.0f, 0.62f, 0.16f, 1.0f};   // the main action
  static constexpr Color go{0.18f, 0.78f, 0.48f, 1.0f};      // confirm, continue
  static constexpr Color calm{0.16f, 0.46f, 0.72f, 1.0f};    // secondary buttons
  static constexpr Color danger{0.86f, 0.30f, 0.28f, 1.0f};  // leaving, quitting
  static constexpr Color text{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color soft{0.75f, 0.86f, 0.95f, 1.0f};  // secondary text
  static constexpr Color track{0.0f, 0.0f, 0.0f, 0.35f};   // slider and bar tracks

  static constexpr int title = 96, heading = 64, body = 46, small = 36;
};

}  // namespace marevo
