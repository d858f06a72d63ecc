// A panel that closes itself 2 s after each showing.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class FadeCanvasScript : public Behaviour<FadeCanvasScript> {
 public:
  static constexpr float kShownFor = 2;

  void onEnable() override;
  void TurnOff();
};

}  // namespace marevo
