// One event map's candy flags: posK is true once candy K was collected in a finished run.
#pragma once

namespace marevo {

struct HalloweenMap {
  bool pos1 = false, pos2 = false, pos3 = false, pos4 = false, pos5 = false, pos6 = false, pos7 = false,
       pos8 = false, pos9 = false;
};

}  // namespace marevo
