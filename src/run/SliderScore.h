// The score bar's copy of the score label, refreshed every frame.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class Text;

class SliderScore : public Behaviour<SliderScore> {
 public:
  Handle<Text> ScoreText;
  Handle<Text> sliderScore;
  bool started = false;

  void update() override;
  void changeStarted(bool st) { started = st; }
};

}  // namespace marevo
