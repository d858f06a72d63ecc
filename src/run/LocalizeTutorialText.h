// A tutorial label with its own texts by language: each time it is shown it takes the text of the
// current language (English for anything else).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class LocalizeTutorialText : public Behaviour<LocalizeTutorialText> {
 public:
  std::vector<std::string> localizations;  // by language index, 0 English
  Handle<Text> text;                       // its own label when unset

  void onEnable() override;
};

}  // namespace marevo
