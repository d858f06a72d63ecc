// Keeps the shown children of a panel side by side and centred, whichever of them are shown.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class RowLayout : public Behaviour<RowLayout> {
 public:
  float spacing = 250;  // between the centres of neighbouring children

  void lateUpdate() override;
};

}  // namespace marevo
