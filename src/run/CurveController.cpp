// Bend tweens belong to this component: a new bend kills the one still turning.
#include "run/CurveController.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderProperty.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace marevo {

// Keeps the bend in x and y and pushes it to the shader globals every frame, so tweens, sliders
// and resets just write those fields. SetCurve schedules GenerateNewValues after 7 s, and that
// method schedules itself again until StopCurving or resetToInitialState cancels it. start looks
// up the shader ids, and update calls it when they are still -1.
void CurveController::start() {
  bendAmountId = ShaderProperty::id("_BendAmount");
  bendOriginId = ShaderProperty::id("_BendOrigin");
  bendFalloffId = ShaderProperty::id("_BendFalloff");
  // The steering reads the gyroscope.
  Input::gyro().setEnabled(true);
}

void CurveController::update() {
  bendAmount = Vec2(x, y);
  if (bendAmountId < 0) start();
  ShaderGlobals::setVector(bendAmountId, Vec4(x, y, 0, 0));
  const Vec3 origin = CurveOrigin ? CurveOrigin->transform().position() : Vec3(0, 0, 0);
  ShaderGlobals::setVector(bendOriginId, Vec4(origin, 0));
  ShaderGlobals::setFloat(bendFalloffId, falloff);
  if (developerMode && Input::getKeyDown(KeyCode::A)) SetCurve();
}

void CurveController::SetCurve() { invoke("GenerateNewValues", 7, &CurveController::GenerateNewValues); }

void CurveController::resetToInitialState() {
  cancelInvoke();
  tweenTo(0, 0);
}

void CurveController::StopCurving() { cancelInvoke(); }

// Scales a unit direction by a: draw 4 with 50 gives (-50, -50). Draw 8, or one out of range,
// gives no bend.
Vec2 CurveController::target(int draw, float a) {
  static constexpr float kTable[9][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {0, 0}};
  if (draw < 0 || draw > 8) return {0, 0};
  return {kTable[draw][0] * a, kTable[draw][1] * a};
}

void CurveController::GenerateNewValues() {
  randomNumber = Random::Range(0, 9);
  // The next draw is booked first, so the 10 s chain goes on even when curve is false and this
  // bend is dropped.
  invoke("GenerateNewValues", 10, &CurveController::GenerateNewValues);
  const Vec2 t = target(randomNumber, ammountToRotate);
  tweenCurves(t.x, t.y);
}

void CurveController::GenerateNewValuesInt(int i) {
  if (i < 0 || i > 8) {
    spdlog::warn("[run] bend direction {} is not one of 0 to 8; bend unchanged", i);
    return;
  }
  const Vec2 t = target(i, 70);
  tweenCurves(t.x, t.y);
}

void CurveController::tweenCurves(float newx, float newy) {
  if (!curve) return;
  tweenTo(newx, newy);
}

// Both axes start from their present values. resetToInitialState comes here directly, so the world
// straightens even while curve is false.
void CurveController::tweenTo(float newx, float newy) {
  Tweens::kill(this);
  Tweens::to(
      *this, [this] { return x; }, [this](float v) { x = v; }, newx, timeToSwitch);
  Tweens::to(
      *this, [this] { return y; }, [this](float v) { y = v; }, newy, timeToSwitch);
}

void CurveController::SetTimeToTween(Slider& slider) { timeToSwitch = slider.value(); }
void CurveController::SetX(Slider& slider) { x = slider.value(); }
void CurveController::SetY(Slider& slider) { y = slider.value(); }
void CurveController::SetFalloff(Slider& slider) { falloff = slider.value(); }

}  // namespace marevo
