// Pause menu opening.
#include "frontend/SetPauseSliders.h"

#include "frontend/Options.h"
#include "persistence/PreferenceKeys.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace marevo {

// Reaches the pause sliders through the shared Options instance and sets them silently from the
// store. Without that instance nothing happens, and a volume never stored leaves its slider
// unchanged.
void SetPauseSliders::onEnable() {
  Options* o = Options::options.get();
  if (!o) return;
  if (Slider* s = o->pauseMenuSfxSlider.get(); s && PrefKeys::optionsSFX.exists())
    s->setValueWithoutNotify(PrefKeys::optionsSFX.get());
  if (Slider* s = o->pauseMenuMusicSlider.get(); s && PrefKeys::optionsMusic.exists())
    s->setValueWithoutNotify(PrefKeys::optionsMusic.get());
}

}  // namespace marevo
