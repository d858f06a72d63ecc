// Shows a section in one of four orientations around the run axis, chosen when it starts.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class RandomRotateMap : public Behaviour<RandomRotateMap> {
 public:
  void start() override;
  // Quarter turns k (0 to 3) about the run axis, keeping the x and y angles.
  void turn(int k);
};

}  // namespace marevo
