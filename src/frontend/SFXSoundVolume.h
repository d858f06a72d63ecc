// An effect with its own audio player (outside the one sound player) that still follows the
// sound-effect volume: it takes the sound player's volume whenever it is shown.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class SFXSoundVolume : public Behaviour<SFXSoundVolume> {
 public:
  void onEnable() override;
};

}  // namespace marevo
