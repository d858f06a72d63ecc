// The doubled amount on a rewards popup's advertisement button, written when it is shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Text;

class CoinsTextToEnable : public Behaviour<CoinsTextToEnable> {
 public:
  bool coins = false;
  bool gems = false;
  // The run's coins-gathered label (what the run credited already).
  Handle<Text> coinsGathered;

  void onEnable() override;
};

}  // namespace marevo
