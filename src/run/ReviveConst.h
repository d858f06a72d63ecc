// The one signal of the revive rewind, read by every TimeBody each frame.
#pragma once

namespace marevo {

struct ReviveConst {
  static constexpr int kStop = 0;
  static constexpr int kRewind = 1;
  static constexpr int kIdle = 2;
  // 2 idle (and 0.1 s of game time after every change), 1 start rewinding, 0 stop.
  static inline int revive = kIdle;
};

}  // namespace marevo
