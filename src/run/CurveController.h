// The world bend: feeds "_BendAmount", "_BendOrigin" and "_BendFalloff" to every shader each frame
// and, during a run, turns the bend to one of nine directions every 10 s.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class Slider;
class Text;

class CurveController : public Behaviour<CurveController> {
 public:
  Handle<GameObject> CurveOrigin;
  float x = 0;
  float y = 0;
  float falloff = 0;
  Vec2 bendAmount{0, 0};
  bool curve = true;  // false: bends never change
  int bendAmountId = -1;
  int bendOriginId = -1;
  int bendFalloffId = -1;
  bool mainMenu = true;
  int randomNumber = 0;
  float timeToSwitch = 2;
  float ammountToRotate = 50;
  // Developer read-outs.
  Handle<Text> xText, yText, faloffText, timeToSwitchText;
  Handle<Slider> xS, yS;
  // Set by the application in developer mode: key A starts the bends.
  bool developerMode = false;

  void start() override;
  void update() override;

  void SetCurve();
  void resetToInitialState();
  void StopCurving();
  void GenerateNewValues();
  void GenerateNewValuesInt(int i);
  void tweenCurves(float newx, float newy);

  void SetTimeToTween(Slider& slider);
  void SetX(Slider& slider);
  void SetY(Slider& slider);
  void SetFalloff(Slider& slider);

 private:
  void tweenTo(float newx, float newy);
  static Vec2 target(int draw, float amount);
};

}  // namespace marevo
