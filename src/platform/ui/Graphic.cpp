// Colour and tint of interface graphics.
#include "platform/ui/Graphic.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace marevo {

// Refuses colours with a NaN or infinite channel, multiplies the stored colour by the control's
// tint on request, and registers the graphic with its object's RectTransform on waking; setAlpha
// goes through setColor, so both share one check.
void Graphic::setColor(const Color& c) {
  if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
    spdlog::warn("[ui] colour of '{}' ignored: not finite", gameObject().name());
    return;
  }
  color_ = c;
}

void Graphic::setAlpha(float a) {
  Color c = color_;
  c.a = a;
  setColor(c);
}

// Multiplies channel by channel and leaves color_ untouched: an alpha of 0.8 under a tint alpha of
// 0.5 gives 0.4.
Color Graphic::tintedColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

void Graphic::awake() {
  if (RectTransform* rt = rectTransform()) {
    rt->attachPart(*this);
  } else {
    spdlog::warn("[ui] '{}' has a graphic but no RectTransform: it is neither drawn nor hit; add one first",
                 gameObject().name());
  }
}

}  // namespace marevo
