// Factories of the section markers and clean-up helpers.
#include "world/spawner/SpawnerFactories.h"

#include "world/content/ComponentRegistry.h"
#include "world/hazards/SettingsReader.h"
#include "world/spawner/DestroyBehind.h"
#include "world/spawner/DestroyContacted.h"
#include "world/spawner/ObjectsToDestroy.h"
#include "world/spawner/ObstacleStartEnd.h"

namespace marevo {

namespace {

using nlohmann::json;

// Both markers are looked up before the component is added. site.fail must not return, since begin
// and end are dereferenced below.
void makeStartEnd(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"beggining", "ending"});
  // The key keeps this spelling in the allowed list, the lookup and the error path; the content
  // has to spell it the same way.
  GameObject* begin = in.object("beggining");
  GameObject* end = in.object("ending");
  if (!begin) site.fail("/beggining", "the path of the start marker");
  if (!end) site.fail("/ending", "the path of the end marker");
  auto& c = target.addComponent<ObstacleStartEnd>();
  c.beggining = *begin;
  c.ending = *end;
}

template <class T>
void makePlain(GameObject& target, const json& settings, const ContentSite& site) {
  // Nothing is read through it: it only takes the settings along with an empty list of keys.
  SettingsReader in(target, settings, site, {});
  target.addComponent<T>();
}

}  // namespace

// Has to run before SectionLibrary::load, which needs these factories. The strings are the names
// they are registered under.
void registerSpawnerFactories() {
  ComponentRegistry::add("ObstacleStartEnd", &makeStartEnd);
  ComponentRegistry::add("DestroyContacted", &makePlain<DestroyContacted>);
  ComponentRegistry::add("DestroyBehind", &makePlain<DestroyBehind>);
  ComponentRegistry::add("ObjectsToDestroy", &makePlain<ObjectsToDestroy>);
}

}  // namespace marevo
