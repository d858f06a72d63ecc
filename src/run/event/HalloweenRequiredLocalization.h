// A label that shows one of its own seven texts by the current language (English, Portuguese,
// Spanish, Italian, French, Russian, German), set each time it is shown. The texts are a row of
// the string table (data/strings), copied in when the screen is built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

class HalloweenRequiredLocalization : public Behaviour<HalloweenRequiredLocalization> {
 public:
  std::vector<std::string> strings;

  // The row of `key` in the string table, in language order.
  void useStrings(std::string_view key);
  // strings[language] for the languages 1 to 6 that have a text; strings[0] (English) otherwise.
  static const std::string& pick(const std::vector<std::string>& strings, int language);

  void onEnable() override;
};

}  // namespace marevo
