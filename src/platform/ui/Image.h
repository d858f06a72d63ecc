// An interface image: a sprite or icon by name, tinted by its colour, optionally filled in part.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace marevo {

class Image : public Behaviour<Image, Graphic> {
 public:
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string name) { sprite_ = std::move(name); }
  // Share of the image shown, clamped to [0, 1] (progress bars, timers).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float value);

 private:
  std::string sprite_;
  float fillAmount_ = 1;
};

}  // namespace marevo
