// Interface text label settings.
#include "platform/ui/Text.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"

namespace marevo {

// Accepts sizes above 0 with no upper limit; the warning reports both the refused size and the one
// kept.
void Text::setFontSize(int size) {
  if (size <= 0) {
    spdlog::warn("[ui] font size {} of '{}' ignored: it must be above 0 (kept {})", size, gameObject().name(),
                 fontSize_);
    return;
  }
  fontSize_ = size;
}

}  // namespace marevo
