// The jewel counter: this run's jewels shown, the total kept in the preferences.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class Text;

class JewelScore : public Behaviour<JewelScore> {
 public:
  Handle<Text> JewelText;
  int currentLevelJewels = 0;
  int totalJewels = 0;
  int jewelScore = 0;

  void start() override;
  void addScore();
};

}  // namespace marevo
