// Starts the trailer (--trailer, developer mode) the first time the main menu is up.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class TrailerStarter : public Behaviour<TrailerStarter> {
 public:
  void update() override;

 private:
  static constexpr int kSettleFrames = 30;
  bool started_ = false;
  int menuFrames_ = 0;
};

}  // namespace marevo
