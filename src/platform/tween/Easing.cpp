// The ease formulas and the one table of ease names and default parameters.
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace marevo {

namespace {

// Turns linear progress into eased progress in two layers: evaluate pins the ends and picks a
// formula, and the helpers above it hold the curves that need several steps. Names and default
// parameters come from one constexpr table indexed by the enumeration value, so its row order is
// part of the contract and is checked at compile time. The functions keep no state between calls,
// so they need no set order. A value outside the enumeration falls back to Easing::kDefault, both
// in the table lookup and in evaluate.
constexpr float kPi = std::numbers::pi_v<float>;
// With this value InBack dips to about -0.1 near t = 0.42 before it climbs to 1; a larger value
// makes the dip deeper.
constexpr float kBackOvershoot = 1.70158f;

struct EaseInfo {
  Ease ease;
  std::string_view name;
  float overshoot;
  float period;
};

// Indexed by the enumeration; the order is checked below.
constexpr std::array<EaseInfo, Easing::kCount> kEases{{
    {Ease::Linear, "Linear", kBackOvershoot, 0},
    {Ease::InSine, "InSine", kBackOvershoot, 0},
    {Ease::OutSine, "OutSine", kBackOvershoot, 0},
    {Ease::InOutSine, "InOutSine", kBackOvershoot, 0},
    {Ease::InQuad, "InQuad", kBackOvershoot, 0},
    {Ease::OutQuad, "OutQuad", kBackOvershoot, 0},
    {Ease::InOutQuad, "InOutQuad", kBackOvershoot, 0},
    {Ease::InCubic, "InCubic", kBackOvershoot, 0},
    {Ease::OutCubic, "OutCubic", kBackOvershoot, 0},
    {Ease::InOutCubic, "InOutCubic", kBackOvershoot, 0},
    {Ease::InQuart, "InQuart", kBackOvershoot, 0},
    {Ease::OutQuart, "OutQuart", kBackOvershoot, 0},
    {Ease::InOutQuart, "InOutQuart", kBackOvershoot, 0},
    {Ease::InQuint, "InQuint", kBackOvershoot, 0},
    {Ease::OutQuint, "OutQuint", kBackOvershoot, 0},
    {Ease::InOutQuint, "InOutQuint", kBackOvershoot, 0},
    {Ease::InExpo, "InExpo", kBackOvershoot, 0},
    {Ease::OutExpo, "OutExpo", kBackOvershoot, 0},
    {Ease::InOutExpo, "InOutExpo", kBackOvershoot, 0},
    {Ease::InCirc, "InCirc", kBackOvershoot, 0},
    {Ease::OutCirc, "OutCirc", kBackOvershoot, 0},
    {Ease::InOutCirc, "InOutCirc", kBackOvershoot, 0},
    {Ease::InElastic, "InElastic", 1.0f, 0.3f},
    {Ease::OutElastic, "OutElastic", 1.0f, 0.3f},
    {Ease::InOutElastic, "InOutElastic", 1.0f, 0.45f},
    {Ease::InBack, "InBack", kBackOvershoot, 0},
    {Ease::OutBack, "OutBack", kBackOvershoot, 0},
    {Ease::InOutBack, "InOutBack", kBackOvershoot, 0},
    {Ease::InBounce, "InBounce", kBackOvershoot, 0},
    {Ease::OutBounce, "OutBounce", kBackOvershoot, 0},
    {Ease::InOutBounce, "InOutBounce", kBackOvershoot, 0},
    {Ease::Flash, "Flash", 3.0f, 0},
    {Ease::InFlash, "InFlash", 3.0f, 0},
    {Ease::OutFlash, "OutFlash", 3.0f, 0},
    {Ease::InOutFlash, "InOutFlash", 3.0f, 0},
}};

// A forgotten row is caught as well as a swapped one: with 34 of the 35 rows filled in, the last
// element is zero-initialized to Linear (0), which does not match index 34.
constexpr bool tableInOrder() {
  for (int i = 0; i < Easing::kCount; ++i)
    if (static_cast<int>(kEases[static_cast<size_t>(i)].ease) != i) return false;
  return true;
}
static_assert(tableInOrder(), "kEases must list every ease in enumeration order");

// Count or a bad cast would index past the table, so such values get the default's row; name()
// then answers "OutQuad" for them.
const EaseInfo& info(Ease e) {
  const auto i = static_cast<size_t>(e);
  return kEases[i < kEases.size() ? i : static_cast<size_t>(Easing::kDefault)];
}

// Four parabolas that touch 1 where they meet. n is d squared, so the first arc is (2.75t)^2 and
// reaches 1 at t = 1/2.75, about 0.364; changing either constant alone opens a jump between arcs.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Shifts t so the arc's lowest point is at 0. The arc spans 0.5/d to each side, where n * t *
    // t is 0.25, and 0.25 + 0.75 gives 1 at both joins.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  // Half the last arc's width is 0.125/d, so at t = 1 the sum is 0.015625 + 0.984375 = 1.
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a and period p, in the classic form: a decaying sine around the end.
float elasticPhase(float a, float p) { return a < 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a); }

float inElastic(float t, float a, float p) {
  // A period of zero would divide by zero in the sine, so the curve's usual length is used
  // instead.
  if (p <= 0) p = 0.3f;
  const float s = elasticPhase(a, p);
  // An amplitude below 1 could not reach the end value; elasticPhase already returned the quarter
  // period that fits an amplitude of 1.
  a = std::max(a, 1.0f);
  const float u = t - 1;
  return -(a * std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p));
}

// At t = 0 the sine term is -1 and the added 1 brings the result to 0; the wobble then dies out
// around 1.
float outElastic(float t, float a, float p) {
  if (p <= 0) p = 0.3f;
  const float s = elasticPhase(a, p);
  a = std::max(a, 1.0f);
  return a * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float inOutElastic(float t, float a, float p) {
  if (p <= 0) p = 0.45f;
  const float s = elasticPhase(a, p);
  a = std::max(a, 1.0f);
  // Maps t to -1..1 so that each half has its own decay. Both branches give 0.5 at u = 0, so they
  // join without a step.
  const float u = 2 * t - 1;
  if (u < 0) return -0.5f * a * std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p);
  return 0.5f * a * std::exp2(-10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
}

// Flashes: the value swings fully between start and end, 2n-1 half swings so it lands on the end.
// The in/out variants bend time so the swings speed up or slow down; period damps the dips.
float flash(float u, float count, float period) {
  // Rounds to whole flashes, with at least one; a count of 1 gives a single swing, which is plain
  // u.
  const int n = std::max(1, static_cast<int>(std::lround(count)));
  const float swings = static_cast<float>(2 * n - 1);
  const float seg = u * swings;
  const float k = std::floor(seg);
  const float frac = seg - k;
  // Even swings rise and odd ones fall. With count 3 there are 5 swings: u = 0.3 gives seg = 1.5,
  // so swing 1 is half way down and w = 0.5. If the bent time rounds up to 1, seg is 5 and the
  // falling branch yields 1, still the end value.
  const bool rising = static_cast<int>(k) % 2 == 0;
  const float w = rising ? frac : 1 - frac;
  if (period <= 0) return w;
  // Shrinks the distance from the end value as time passes. With period 1 and u = 0.4 a full dip
  // (w = 0) only falls to 1 - 0.6 = 0.4.
  return 1 - (1 - w) * std::pow(1 - u, period);
}

}  // namespace

// The negated test also sends a NaN progress to 0. Curves without parameters ignore s and p, while
// the elastic, back and flash families read s, and elastic and flash also read p.
float Easing::evaluate(Ease ease, float t, float s, float p) {
  // Exact ends for every curve, whatever rounding the formulas do on the way.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The two halves of an in-out power curve must both give 0.5 at t = 0.5; the leading factor
      // 2 does this here (2 * 0.25), as 4, 8 and 16 do for the higher powers.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      // Near t = 0 this gives about 2^-10 rather than 0, so the curve makes a tiny step away from
      // the pinned start.
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
      // The early returns keep t strictly between 0 and 1, so the root never gets a negative
      // number.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic:
      return inElastic(t, s, p);
    case Ease::OutElastic:
      return outElastic(t, s, p);
    case Ease::InOutElastic:
      return inOutElastic(t, s, p);
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the overshoot too. The factor makes up for
      // it: 1.70158 becomes about 2.595, and the dip is again about -0.1.
      const float s2 = s * 1.525f;
      const float u = 2 * t;
      if (u < 1) return u * u * ((s2 + 1) * u - s2) / 2;
      const float v = u - 2;
      return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
    }
    case Ease::InBounce:
      // The in form is the out form turned around in both time and value, so the small bounces
      // come first.
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash:
      return flash(t, s, p);
    case Ease::InFlash:
      return flash(t * t, s, p);
    case Ease::OutFlash:
      return flash(1 - (1 - t) * (1 - t), s, p);
    case Ease::InOutFlash:
      // Only the time is bent, by an in-out quadratic that passes 0.5 at t = 0.5; the swings are
      // quickest in the middle.
      return flash(t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t), s, p);
    case Ease::Count:
      break;
  }
  // Reached for Count and for values outside the enumeration. The second call ends at once because
  // kDefault has its own case, and that curve ignores the s and p passed on.
  return evaluate(kDefault, t, s, p);
}

float Easing::defaultOvershoot(Ease ease) { return info(ease).overshoot; }
float Easing::defaultPeriod(Ease ease) { return info(ease).period; }
std::string_view Easing::name(Ease ease) { return info(ease).name; }

// Matches the whole name, case included, so "outquad" gives nullopt; callers must handle the empty
// result.
std::optional<Ease> Easing::fromName(std::string_view name) {
  for (const auto& e : kEases)
    if (e.name == name) return e.ease;
  return std::nullopt;
}

}  // namespace marevo
