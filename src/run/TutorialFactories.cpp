// Factory of the tutorial trigger.
#include "run/TutorialFactories.h"

#include "run/CheckIfCloseTutorial.h"
#include "world/content/ComponentRegistry.h"
#include "world/hazards/SettingsReader.h"

namespace marevo {

namespace {

// Builds the tutorial trigger from five optional flags, each false unless the content sets it, and
// registers that factory under the class name. More than one flag may be set, as the factory does
// not check their combination.
void makeCheckIfCloseTutorial(GameObject& target, const nlohmann::json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"coins", "chest", "shark", "octopus", "skin"});
  CheckIfCloseTutorial c;
  c.coins = in.flag("coins", false);
  c.chest = in.flag("chest", false);
  c.shark = in.flag("shark", false);
  c.octopus = in.flag("octopus", false);
  c.skin = in.flag("skin", false);
  target.addComponent<CheckIfCloseTutorial>(c);
}

}  // namespace

// Has to run before content naming CheckIfCloseTutorial is loaded.
void registerTutorialFactories() { ComponentRegistry::add("CheckIfCloseTutorial", &makeCheckIfCloseTutorial); }

}  // namespace marevo
