// On the pause menu: each time it opens, the settings' pause sliders show the stored volumes.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class SetPauseSliders : public Behaviour<SetPauseSliders> {
 public:
  void onEnable() override;
};

}  // namespace marevo
