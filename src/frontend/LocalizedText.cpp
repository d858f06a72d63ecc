// Localised labels.
#include "frontend/LocalizedText.h"

#include "frontend/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace marevo {

// Looks the key up in the current language on enabling, and again when the language change count
// or the key itself differs from what was last shown.
void LocalizedText::onEnable() { refresh(); }

void LocalizedText::update() {
  // shownLanguage_ stays -1 until a refresh finds a key, so a label enabled without one fills in
  // on a later update.
  if (shownChange_ != Localization::changeCount() || shownLanguage_ < 0 || shownKey_ != key) refresh();
}

void LocalizedText::refresh() {
  if (key.empty()) return;  // added before its key is set
  shownChange_ = Localization::changeCount();
  shownKey_ = key;
  shownLanguage_ = Localization::currentLanguageIndex();
  if (Text* t = gameObject().getComponent<Text>()) t->setText(Strings::text(key, shownLanguage_));
}

}  // namespace marevo
