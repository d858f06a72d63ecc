// The event note in the player's language.
#include "run/event/HalloweenRequiredLocalization.h"

#include "frontend/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace marevo {

// Keeps one text per language and puts the current one on the label of its own object; useStrings
// refills the list from a key and refreshes at once if the object is active, otherwise the next
// onEnable does it.
void HalloweenRequiredLocalization::useStrings(std::string_view key) {
  strings.clear();
  for (int k = 0; k < Localization::kLanguages; ++k) strings.push_back(Strings::text(key, k));
  if (gameObject().activeInHierarchy()) onEnable();
}

// Language 4 with only three entries falls back to entry 0. The result is a reference, so the
// empty case returns a static string that outlives the call.
const std::string& HalloweenRequiredLocalization::pick(const std::vector<std::string>& strings, int language) {
  static const std::string none;
  if (strings.empty()) return none;
  if (language >= 1 && language <= 6 && static_cast<size_t>(language) < strings.size())
    return strings[static_cast<size_t>(language)];
  return strings[0];
}

void HalloweenRequiredLocalization::onEnable() {
  if (Text* t = gameObject().getComponent<Text>()) t->setText(pick(strings, Localization::currentLanguageIndex()));
}

}  // namespace marevo
