// On a settings switch: each time it is shown, it shows the stored "notifications" (when
// `notification` is set) or "vibration" value, without firing its change event.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Toggle;

class CheckToggleValues : public Behaviour<CheckToggleValues> {
 public:
  Handle<Toggle> toggle;
  bool notification = false;

  void onEnable() override;
};

}  // namespace marevo
