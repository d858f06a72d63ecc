// The best score in the menu, refreshed each time the label is shown.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class ScoreIndicator : public Behaviour<ScoreIndicator> {
 public:
  void onEnable() override;
};

}  // namespace marevo
