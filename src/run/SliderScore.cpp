// The score bar's copy of the score label, refreshed every frame.
#include "run/SliderScore.h"

#include "platform/ui/Text.h"

namespace marevo {

void SliderScore::update() {
  if (ScoreText && sliderScore) sliderScore->setText(ScoreText->text());
}

}  // namespace marevo
