// Keeps a drop-down's option texts in the current language (string-table keys, one per option);
// the chosen index stays as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

class LocalizedDropdown : public Behaviour<LocalizedDropdown> {
 public:
  std::vector<std::string> keys;

  void onEnable() override;
  void update() override;
  void refresh();

 private:
  unsigned shownChange_ = ~0u;
};

}  // namespace marevo
