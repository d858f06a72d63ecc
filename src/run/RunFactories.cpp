// Factories of the run's components, by class name.
#include "run/RunFactories.h"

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

}  // namespace

void registerRunFactories() { ComponentRegistry::add("TimeBody", &makeTimeBody); }

}  // namespace marevo
