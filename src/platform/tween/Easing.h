// Ease curves: map a tween's linear progress (0..1) to the eased fraction of its change.
// Every curve is exactly 0 at the start and exactly 1 at the end, overshooting ones included.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marevo {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
  Count,
};

class Easing {
 public:
  static constexpr Ease kDefault = Ease::OutQuad;
  static constexpr int kCount = static_cast<int>(Ease::Count);

  // overshoot: back = how far it overshoots, elastic = amplitude, flash = number of flashes.
  // period: elastic = length of one wobble, flash = how quickly the flashes settle (0 = they don't).
  static float evaluate(Ease ease, float t, float overshoot, float period);
  static float evaluate(Ease ease, float t) { return evaluate(ease, t, defaultOvershoot(ease), defaultPeriod(ease)); }
  static float defaultOvershoot(Ease ease);
  static float defaultPeriod(Ease ease);

  // Names as content writes them: "Linear", "OutQuad", "InOutFlash"…
  static std::string_view name(Ease ease);
  static std::optional<Ease> fromName(std::string_view name);
};

}  // namespace marevo
