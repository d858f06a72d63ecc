// The results screen's coin label: counts from 0 up to the run's coins over 3 s when shown.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class CoinsValue : public Behaviour<CoinsValue> {
 public:
  static constexpr float kCountTime = 3;
  void onEnable() override;
  float shown() const { return shown_; }

 private:
  float shown_ = 0;
};

}  // namespace marevo
