// A rarity tab of the skins store: its image and labels, drawn opaque for the front skin's rarity
// and translucent otherwise.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Image;
class Text;

class ButtonSkinColorsChanger : public Behaviour<ButtonSkinColorsChanger> {
 public:
  static constexpr int kTranslucent = 140;  // of 255
  static constexpr int kOpaque = 255;

  Handle<Image> image;
  std::vector<Handle<Text>> textArr;

  // Alpha of the image and every label, 0 to 255; their colours are kept.
  void setAlpha(int alpha);
};

}  // namespace marevo
