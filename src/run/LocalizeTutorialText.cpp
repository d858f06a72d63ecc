// Tutorial label by language.
#include "run/LocalizeTutorialText.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace marevo {

// Picks the label's text again at each enable.
void LocalizeTutorialText::onEnable() {
  Text* label = text ? text.get() : gameObject().getComponent<Text>();
  if (!label || localizations.empty()) return;
  const int k = Localization::currentLanguageIndex();
  // With three texts, language 2 gets its own, while 5 is past the end and falls back to index 0.
  const size_t index = k >= 1 && k <= 6 && static_cast<size_t>(k) < localizations.size() ? static_cast<size_t>(k) : 0;
  label->setText(localizations[index]);
}

}  // namespace marevo
