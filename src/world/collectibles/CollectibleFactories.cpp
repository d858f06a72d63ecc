// Factories of the collectibles, by class name.
#include "world/collectibles/CollectibleFactories.h"

#include "world/collectibles/ActivateChest.h"
#include "world/collectibles/CoinMagnet.h"
#include "world/collectibles/CoinSpawn.h"
#include "world/collectibles/Gems.h"
#include "world/collectibles/RandomMapGenerator.h"
#include "world/content/ComponentRegistry.h"
#include "world/hazards/SettingsReader.h"

namespace marevo {

namespace {

using nlohmann::json;

// Settings are all read before the component is added, so a refusal leaves the object as it was.
void makeCoinSpawn(GameObject& target, const json& settings, const ContentSite& site) {
  // The list names the settings this factory reads; keep it in step with the reads below.
  SettingsReader in(target, settings, site,
                    {"coins", "chest", "shark", "octopus", "halloweenObjects", "halloweenObjectsToDisable"});
  CoinSpawn c;
  c.coins = refs(in.objects("coins"));
  c.chest = ref(in.object("chest"));
  c.shark = ref(in.object("shark"));
  c.octopus = ref(in.object("octopus"));
  c.halloweenObjects = refs(in.objects("halloweenObjects"));
  c.halloweenObjectsToDisable = refs(in.objects("halloweenObjectsToDisable"));
  // A section without a chest skips this check. With one, the name has to contain either text, so
  // "chestOfGems2" passes and "chest" is refused.
  if (GameObject* chest = c.chest.get()) {
    const std::string& n = chest->name();
    if (n.find("chestOfCoins") == std::string::npos && n.find("chestOfGems") == std::string::npos)
      site.fail("/chest", "a chest named with \"chestOfCoins\" or \"chestOfGems\"");
  }
  target.addComponent<CoinSpawn>(c);
}

void makeMagnet(GameObject& target, const json& settings, const ContentSite& site) {
  // The magnet takes no settings, so the reader gets an empty list and nothing is read from it.
  SettingsReader in(target, settings, site, {});
  target.addComponent<CoinMagnet>();
}

void makeChest(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"lid", "lidOpen", "lidClose", "openSpeed", "canClose", "open_"});
  ActivateChest c;
  c.lid = ref(in.object("lid"));
  c.lidOpen = ref(in.object("lidOpen"));
  c.lidClose = ref(in.object("lidClose"));
  // ActivateChest::update() returns without turning anything when the lid or the reference for the
  // current state is missing, so the three paths are demanded here, at load.
  if (!c.lid) site.fail("/lid", "the path of the lid");
  if (!c.lidOpen) site.fail("/lidOpen", "the path of the open lid's orientation");
  if (!c.lidClose) site.fail("/lidClose", "the path of the closed lid's orientation");
  // The component's own defaults serve as fallbacks, which keeps them in one place, the header.
  c.openSpeed = in.number("openSpeed", c.openSpeed, 0);
  c.canClose = in.flag("canClose", c.canClose);
  c.open_ = in.flag("open_", c.open_);
  target.addComponent<ActivateChest>(c);
}

void makeGem(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"amplitude", "frequency"});
  Gems c;
  // posOffset and tempPos are not settings: Gems overwrites both itself, from the place where the
  // gem stands at start.
  c.amplitude = in.number("amplitude", c.amplitude);
  c.frequency = in.number("frequency", c.frequency);
  target.addComponent<Gems>(c);
}

void makeRandomMap(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"level1", "positions"});
  RandomMapGenerator c;
  c.level1 = refs(in.objects("level1"));
  c.positions = refs(in.objects("positions"));
  // With an empty list RandomMapGenerator::start() would merely log a warning and build nothing;
  // here the content is refused instead.
  if (c.level1.empty()) site.fail("/level1", "at least one map");
  if (c.positions.empty()) site.fail("/positions", "at least one position");
  target.addComponent<RandomMapGenerator>(c);
}

}  // namespace

// Has to run before content that uses these names is built, since TemplateLoader refuses a type it
// cannot find. MoveToPlayer has no entry: CoinMagnet adds it at run time.
void registerCollectibleFactories() {
  ComponentRegistry::add("CoinSpawn", &makeCoinSpawn);
  ComponentRegistry::add("CoinMagnet", &makeMagnet);
  ComponentRegistry::add("ActivateChest", &makeChest);
  ComponentRegistry::add("Gems", &makeGem);
  ComponentRegistry::add("RandomMapGenerator", &makeRandomMap);
}

}  // namespace marevo
