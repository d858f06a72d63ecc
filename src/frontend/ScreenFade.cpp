// In, hold, out, gone.
#include "frontend/ScreenFade.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace marevo {

// Each enable clears the shade and starts one routine that raises alpha to darkest, waits, lowers
// it to zero and switches the object off, so enabling it again replays the fade.
void ScreenFade::onEnable() {
  setAlpha(0);
  startRoutine(fade());
}

void ScreenFade::setAlpha(float a) {
  if (Image* img = shade.get()) {
    Color c = img->color();
    c.a = a;
    img->setColor(c);
  }
}

Routine ScreenFade::fade() {
  float t = 0;
  while (t < fadeSeconds) {
    co_await NextFrame{};
    t += Time::unscaledDeltaTime();
    // The last frame can pass fadeSeconds, so the ratio is capped: 0.63 s of 0.6 still gives
    // exactly darkest.
    setAlpha(darkest * std::min(1.0f, t / fadeSeconds));
  }
  co_await WaitForSecondsRealtime{holdSeconds};
  t = 0;
  while (t < fadeSeconds) {
    co_await NextFrame{};
    t += Time::unscaledDeltaTime();
    setAlpha(darkest * std::max(0.0f, 1 - t / fadeSeconds));
  }
  gameObject().setActive(false);
}

}  // namespace marevo
