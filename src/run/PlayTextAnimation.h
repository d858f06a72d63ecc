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
  // Whether a fade is under way (also while its canvas is hidden: it goes on when shown).
  bool fading() const { return phase_ != Phase::Idle; }

 private:
  enum class Phase { Idle, In, Hold, Out };
  bool pending_ = false;
  Routine fade(Handle<Graphic> label);
  RoutineId running_ = 0;
  // Kept on the component, not in the routine: hiding the canvas stops the routine, and the
  // fade resumes from here when it is shown again.
  Phase phase_ = Phase::Idle;
  float alpha_ = 0;
  float held_ = 0;
};

}  // namespace marevo
