// A line of real interface wording in each of the game's seven languages, to check that every
// letter the game shows can be drawn.
#pragma once

#include <string_view>

namespace marevo {

class LanguageSamples {
 public:
  static constexpr int kCount = 7;  // the language indices of Localization
  // Index 0..6; anything else gives an empty text.
  static std::string_view text(int languageIndex);
  static std::string_view name(int languageIndex);
};

}  // namespace marevo
