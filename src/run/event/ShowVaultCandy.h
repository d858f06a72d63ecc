// A label that shows the vault's candies each time it is shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class ShowVaultCandy : public Behaviour<ShowVaultCandy> {
 public:
  void onEnable() override;
};

}  // namespace marevo
