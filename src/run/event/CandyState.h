// Whether one candy of an event map has been collected (in some finished run).
#pragma once

namespace marevo {

struct CandyState {
  bool state = false;
};

}  // namespace marevo
