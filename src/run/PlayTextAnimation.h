// Fades a label in over 3 s, holds it 3 s, and fades it out over 3 s (stage banner, "Play").
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace marevo {

class Graphic;

class PlayTextAnimation : public Behaviour<PlayTextAnimation> {
 public:
  // The label to fade; empty: the first label on this object.
  Handle<Graphic> text;

  // A banner asked for while its canvas is still hidden starts when it is shown.
  void startFading();
  void onEnable() override;

 private:
  bool pending_ = false;
  Routine fade(Handle<Graphic> label);
  RoutineId running_ = 0;
};

}  // namespace marevo
