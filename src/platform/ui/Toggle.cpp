// Toggle state and its check graphic.
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace marevo {

// Stores the state, redraws the check graphic, then notifies if asked; repeating the current state
// does none of this.
void Toggle::set(bool value, bool notify) {
  if (value == isOn_) return;
  isOn_ = value;
  refreshGraphic();
  if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  refreshGraphic();
}

void Toggle::refreshGraphic() {
  // Writes only the tint, so the graphic's own colour survives being switched off.
  if (Graphic* g = graphic_.get()) g->setTint(Color(1, 1, 1, isOn_ ? 1.0f : 0.0f));
}

}  // namespace marevo
