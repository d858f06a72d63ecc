// Runs the cloud-save service from the frame loop: delivers its notifications each frame and
// commits the saves asked for during a frame once, at its end.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class CloudSaveDriver : public Behaviour<CloudSaveDriver> {
 public:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Routine flushAtEndOfFrames();
};

}  // namespace marevo
