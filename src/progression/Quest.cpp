// Quest texts and completion.
#include "progression/Quest.h"

#include "progression/QuestDescription.h"

namespace marevo {

const std::string& Quest::text() const {
  const int index = Localization::currentLanguageIndex();
  if (index < 0 || index >= Localization::kLanguages) return description[0];
  const std::string& t = description[static_cast<std::size_t>(index)];
  // A language without a text also falls back to the first entry.
  return t.empty() ? description[0] : t;
}

// The slot may be absent, for instance when no screen shows the quest. It then just stops
// counting.
void Quest::Complete() {
  isActive = false;
  if (auto* slot = questDescription.get()) slot->SetQuestClaim();
}

}  // namespace marevo
