// The results' copy of the final score label, taken each time it is shown.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class Text;

class FinalScore : public Behaviour<FinalScore> {
 public:
  Handle<Text> finalScore;
  void onEnable() override;
};

}  // namespace marevo
