// A full-screen shade that darkens the view when shown, holds, then clears and hides itself (the
// end of a campaign map or a death in one). Runs in real time: the game is frozen meanwhile.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace marevo {

class Image;

class ScreenFade : public Behaviour<ScreenFade> {
 public:
  Handle<Image> shade;
  float darkest = 0.85f;
  float fadeSeconds = 0.6f;
  float holdSeconds = 1.2f;

  void onEnable() override;

 private:
  Routine fade();
  void setAlpha(float a);
};

}  // namespace marevo
