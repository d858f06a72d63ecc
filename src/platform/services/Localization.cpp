// Language choice and the desktop's language.
#include "platform/services/Localization.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace marevo {

// Turns a stored preference or the desktop's locale variables into a language index from 0 to 6.
// currentLanguageIndex prefers a stored value in range and otherwise asks desktopLanguageIndex,
// which hands a variable's text to indexForLocale. There the two-letter code must end the text or
// be followed by a separator, so "pt_BR" gives 1 but "por" gives 0.
int Localization::indexForLocale(std::string_view locale) {
  constexpr std::string_view codes[kLanguages] = {"en", "pt", "es", "it", "fr", "ru", "de"};
  const std::string_view lang = locale.substr(0, 2);
  for (int i = 0; i < kLanguages; ++i)
    if (lang == codes[i] && (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.'))
      return i;
  return 0;
}

int Localization::desktopLanguageIndex() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first non-empty variable decides, even when its language is unsupported: LC_ALL=ja_JP
    // with LANG=de_DE gives 0, not 6.
    if (v && *v) return indexForLocale(v);
  }
  return 0;
}

int Localization::currentLanguageIndex() {
  if (!Engine::exists()) return desktopLanguageIndex();
  const int stored = Engine::current().preferences().getInt(kPreferenceKey, -1);
  if (stored >= 0 && stored < kLanguages) return stored;
  return desktopLanguageIndex();
}

namespace {
unsigned gChanges = 0;
}

unsigned Localization::changeCount() { return gChanges; }

void Localization::setLanguageIndex(int index) {
  if (index < -1 || index >= kLanguages) {
    spdlog::warn("[localisation] language index {} is not one of the seven; kept the current one", index);
    return;
  }
  auto& prefs = Engine::current().preferences();
  if (index < 0) {
    prefs.deleteKey(kPreferenceKey);
  } else {
    prefs.setInt(kPreferenceKey, index);
  }
  ++gChanges;
}

}  // namespace marevo
