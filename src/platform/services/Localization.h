// The localisation service: the current language index (0 English, 1 Portuguese, 2 Spanish,
// 3 Italian, 4 French, 5 Russian, 6 German), kept in the preference store. Unset follows the
// desktop's language, read as 0 when it is none of the seven.
#pragma once

#include <string_view>

namespace marevo {

struct Localization {
  static constexpr int kLanguages = 7;
  // The service's own preference key; -1 (absent) means "follow the desktop".
  static constexpr std::string_view kPreferenceKey = "languageIndex";

  // The chosen index, or the desktop's when none was chosen; always 0 to 6.
  static int currentLanguageIndex();
  // Stores a choice; -1 returns to following the desktop. Anything else is refused.
  static void setLanguageIndex(int index);
  // From LC_ALL / LC_MESSAGES / LANG ("pt_BR.UTF-8" gives 1); 0 when none of the seven.
  static int desktopLanguageIndex();
  static int indexForLocale(std::string_view locale);
  // Goes up by one on every stored choice, so localised labels know to refresh.
  static unsigned changeCount();
};

}  // namespace marevo
