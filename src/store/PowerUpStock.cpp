// Owned power-ups on the store page.
#include "store/PowerUpStock.h"

#include <string>

#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace marevo {

// Polls the owned count and the language each frame and rewrites the label only when either
// differs from the values last written; enabling forces a write.
void PowerUpStock::onEnable() { refresh(true); }
void PowerUpStock::update() { refresh(false); }

void PowerUpStock::refresh(bool force) {
  Text* t = label.get();
  // A missing label or stock leaves the remembered values as they were.
  if (!t || !stock) return;
  const std::int64_t owned = stock->get();
  const int language = Localization::currentLanguageIndex();
  if (!force && owned == shown_ && language == language_) return;
  shown_ = owned;
  language_ = language;
  t->setText(Strings::format("store.owned", {std::to_string(owned)}));
}

}  // namespace marevo
