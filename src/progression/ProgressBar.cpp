/*
 * Advances a percentage by speed times the frame time and passes it to the image and label that
 * are bound.
 */
#include "progression/ProgressBar.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace marevo {

void ProgressBar::update() {
  if (isOn && currentPercent < 100) {
    if (!enableSpecified || currentPercent <= specifiedValue) currentPercent += speed * Engine::current().deltaTime();
    if (enableLoop && enableSpecified) {
      // With a specified value of 60, the bar cycles between 0 and 60.
      if (currentPercent >= specifiedValue) currentPercent = 0;
    }
  }
  if (!(enableLoop && enableSpecified)) {
    if (restart ? currentPercent >= 100 : currentPercent == 100) currentPercent = 0;
  }
  if (loadingBar) loadingBar->setFillAmount(currentPercent / 100);
  if (textPercent) textPercent->setText(fmt::format("{:.0f}%", currentPercent));
}

}  // namespace marevo
