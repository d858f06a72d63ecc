// The count-in label after a revive: "3", "2", "1" a second apart in real time, then "GO!",
// which fades out over 1.5 s before the label hides itself.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace marevo {

class Text;

class Countdown : public Behaviour<Countdown> {
 public:
  Handle<Text> countdown;
  float currCountdownValue = 3;

  void onEnable() override;
  void fadeGO();
  void disableGO();

 private:
  Routine countdownRoutine();
  void pop();
};

}  // namespace marevo
