// Developer view on the campaign menu: the raw list of collected map rewards.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Text;

class RefreshTestCampaignMaps : public Behaviour<RefreshTestCampaignMaps> {
 public:
  Handle<Text> campaignMaps;
  void onEnable() override;
  void SetCampaignMapsText();
};

}  // namespace marevo
