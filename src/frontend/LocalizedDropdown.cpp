// Localised drop-down options.
#include "frontend/LocalizedDropdown.h"

#include "frontend/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace marevo {

// Rebuilds the option texts on enabling and again when the localisation change count differs from
// the one last shown.
void LocalizedDropdown::onEnable() { refresh(); }

void LocalizedDropdown::update() {
  if (shownChange_ != Localization::changeCount()) refresh();
}

void LocalizedDropdown::refresh() {
  // Recorded before the Dropdown check, so an object without one is not retried every frame.
  shownChange_ = Localization::changeCount();
  Dropdown* d = gameObject().getComponent<Dropdown>();
  if (!d) return;
  // Read before the options are replaced and put back silently, so a language change does not pass
  // for a choice.
  const int value = d->value();
  std::vector<std::string> texts;
  texts.reserve(keys.size());
  for (const std::string& k : keys) texts.push_back(Strings::text(k));
  d->setOptions(texts);
  d->setValueWithoutNotify(value);
}

}  // namespace marevo
