// Factories of the run's components, by class name.
#include "run/RunFactories.h"

#include "run/CampaignMap.h"
#include "run/TimeBody.h"
#include "world/content/ComponentRegistry.h"
#include "world/hazards/SettingsReader.h"

namespace marevo {

namespace {

void makeTimeBody(GameObject& target, const nlohmann::json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"recordTime"});
  TimeBody c;
  c.recordTime = in.number("recordTime", c.recordTime, 0.02f);
  target.addComponent<TimeBody>(c);
}

void makeCampaignMap(GameObject& target, const nlohmann::json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"campaignReward", "reward"});
  CampaignMap c;
  c.campaignReward = ref(in.object("campaignReward"));
  if (settings.contains("reward")) {
    const auto& r = settings["reward"];
    if (!r.is_string() || (r != "coins" && r != "gems" && r != "skin"))
      site.fail("/reward", "\"coins\", \"gems\" or \"skin\"");
    c.reward = r.get<std::string>();
  }
  if (c.campaignReward && c.reward.empty()) site.fail("/reward", "the kind of the campaignReward");
  target.addComponent<CampaignMap>(c);
}

}  // namespace

void registerRunFactories() {
  ComponentRegistry::add("TimeBody", &makeTimeBody);
  ComponentRegistry::add("CampaignMap", &makeCampaignMap);
}

}  // namespace marevo
