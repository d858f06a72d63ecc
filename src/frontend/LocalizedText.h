// Keeps a label's text in the current language: set from the string table when enabled and
// again whenever the player picks another language.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace marevo {

class Text;

class LocalizedText : public Behaviour<LocalizedText> {
 public:
  std::string key;

  void onEnable() override;
  void update() override;
  // Sets the label now (after changing the key, say).
  void refresh();

 private:
  std::string shownKey_;
  int shownLanguage_ = -1;
  unsigned shownChange_ = 0;
};

}  // namespace marevo
