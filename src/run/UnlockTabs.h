// The five stage tabs of the campaign menu: a stage's tab opens once its first map is reachable.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;

class UnlockTabs : public Behaviour<UnlockTabs> {
 public:
  Handle<Button> tab1, tab2, tab3, tab4, tab5;
  int campaignMapInt = 0;  // the progress last read

  void onEnable() override;
};

}  // namespace marevo
