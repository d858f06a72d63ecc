// Tab alpha.
#include "store/ButtonSkinColorsChanger.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace marevo {

// Scales 0 to 255 down to 0 to 1, so kTranslucent gives 140 / 255, about 0.55; an image or label
// that is gone is skipped.
void ButtonSkinColorsChanger::setAlpha(int alpha) {
  const float a = static_cast<float>(alpha) / 255.0f;
  if (Image* i = image.get()) i->setAlpha(a);
  for (const auto& t : textArr)
    if (Text* label = t.get()) label->setAlpha(a);
}

}  // namespace marevo
