// The campaign menu's first-visit hint: shown until the first map is completed.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CampaignMenuTutorial : public Behaviour<CampaignMenuTutorial> {
 public:
  Handle<GameObject> blocker;
  void onEnable() override;
};

}  // namespace marevo
