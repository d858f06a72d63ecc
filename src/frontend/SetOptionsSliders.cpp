// Options screen opening.
#include "frontend/SetOptionsSliders.h"

#include "frontend/Options.h"
#include "persistence/PreferenceKeys.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace marevo {

// Loads each stored volume into its slider silently, then has the Options instance show its
// settings. A volume that was never stored leaves its slider as it stands.
void SetOptionsSliders::onEnable() {
  if (Slider* s = sfxSlider.get(); s && PrefKeys::optionsSFX.exists())
    s->setValueWithoutNotify(PrefKeys::optionsSFX.get());
  if (Slider* s = musicSlider.get(); s && PrefKeys::optionsMusic.exists())
    s->setValueWithoutNotify(PrefKeys::optionsMusic.get());
  if (Options* o = Options::options.get()) o->showStoredSettings();
}

}  // namespace marevo
