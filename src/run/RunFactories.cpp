// Factories of the run's components, by class name.
#include "run/RunFactories.h"

#include "run/CampaignMap.h"
#include "run/TimeBody.h"
#include "run/event/HalloweenManager.h"
#include "run/event/HalloweenMapObject.h"
#include "world/content/ComponentRegistry.h"
#include "world/hazards/SettingsReader.h"

namespace marevo {

namespace {

// Turns JSON settings into components on content objects. Each factory lists the fields it
// accepts, fills a local component, checks it and only then adds it to the target, while
// registerRunFactories ties the factories to the class names used in content. Bad values are
// reported through the site with the JSON path and what was expected.
void makeTimeBody(GameObject& target, const nlohmann::json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"recordTime"});
  TimeBody c;
  c.recordTime = in.number("recordTime", c.recordTime, 0.02f);
  target.addComponent<TimeBody>(c);
}

// The reward kind may be left out only while there is no campaignReward object; an object without
// a kind is reported.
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

void makeHalloweenMapObject(GameObject& target, const nlohmann::json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"candies", "halloweenMapId"});
  HalloweenMapObject c;
  c.candies = refs(in.objects("candies"));
  if (c.candies.size() != static_cast<size_t>(HalloweenManager::kCandies))
    site.fail("/candies", "the map's nine candies");
  for (const auto& candy : c.candies)
    if (!candy->compareTag("candy")) site.fail("/candies", "objects tagged \"candy\"");
  // The default of -1 makes a missing id fail the range check below.
  const float id = in.number("halloweenMapId", -1, 0);
  // The cast comparison refuses fractions: 2.5 becomes 2, which differs, while 2 passes.
  if (id < 0 || id != static_cast<float>(static_cast<int>(id)) || id >= HalloweenManager::kMaps)
    site.fail("/halloweenMapId", "a map index from 0 to 5");
  c.halloweenMapId = static_cast<int>(id);
  target.addComponent<HalloweenMapObject>(c);
}

}  // namespace

// Has to run before content naming these classes is loaded.
void registerRunFactories() {
  ComponentRegistry::add("TimeBody", &makeTimeBody);
  ComponentRegistry::add("CampaignMap", &makeCampaignMap);
  ComponentRegistry::add("HalloweenMapObject", &makeHalloweenMapObject);
}

}  // namespace marevo
