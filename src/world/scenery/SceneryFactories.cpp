// Settings are all read before the component is added, so a refusal leaves the object as it was.
#include "world/scenery/SceneryFactories.h"

#include "world/content/ComponentRegistry.h"
#include "world/hazards/SettingsReader.h"
#include "world/scenery/ChangeAnimationSpeed.h"
#include "world/scenery/InfiRotate.h"
#include "world/scenery/InfiniteRotation.h"
#include "world/scenery/RotateLoopWithDelay.h"
#include "world/scenery/anchorRotation.h"
#include "world/tiles/RandomRotateMap.h"

namespace marevo {

namespace {

using nlohmann::json;

void makeInfiRotate(GameObject& target, const json& settings, const ContentSite& site) {
  // The braces name the same keys that are read below; a new setting has to be added in both
  // places.
  SettingsReader in(target, settings, site, {"x", "y", "z", "speed"});
  // A default-built component supplies the fallback values, so the defaults stay in the class:
  // with no "speed" given, c.speed remains 50.
  InfiRotate c;
  c.x = in.flag("x", c.x);
  c.y = in.flag("y", c.y);
  c.z = in.flag("z", c.z);
  c.speed = in.number("speed", c.speed);
  target.addComponent<InfiRotate>(c);
}

void makeAnchor(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"m_from", "m_to", "m_frequency"});
  // As in makeInfiRotate(), the values are gathered in a local copy and the target is touched only
  // by the last line.
  anchorRotation c;
  c.m_from = in.vector("m_from", c.m_from);
  c.m_to = in.vector("m_to", c.m_to);
  c.m_frequency = in.number("m_frequency", c.m_frequency, 0);
  target.addComponent<anchorRotation>(c);
}

void makeRotateLoop(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"delay"});
  // The fallback 1.5 repeats the default declared in RotateLoopWithDelay; change both together.
  const float delay = in.number("delay", 1.5f, 0.05f);
  target.addComponent<RotateLoopWithDelay>().delay = delay;
}

void makeAnimationSpeed(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"desiredSpeed"});
  // The fallback of 1 is also the class's own default and leaves the animation at normal speed.
  const float speed = in.number("desiredSpeed", 1, 0);
  target.addComponent<ChangeAnimationSpeed>().desiredSpeed = speed;
}

void makeInfiniteRotation(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"effect"});
  // An effect is not essential to the spinner: with an empty handle, onCollisionEnter() skips the
  // burst and still removes the object.
  GameObject* effect = in.object("effect");
  target.addComponent<InfiniteRotation>().effect = ref(effect);
}

// Serves component types that take no settings, hence the empty key list. T has to be
// constructible without arguments.
template <class T>
void makePlain(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {});
  target.addComponent<T>();
}

}  // namespace

// Has to run before content naming these components is built. The strings are the names content
// uses, so renaming a class must not change them unless the content changes too. Another component
// without settings needs only one more makePlain line here.
void registerSceneryFactories() {
  ComponentRegistry::add("RandomRotateMap", &makePlain<RandomRotateMap>);
  ComponentRegistry::add("InfiRotate", &makeInfiRotate);
  ComponentRegistry::add("anchorRotation", &makeAnchor);
  ComponentRegistry::add("RotateLoopWithDelay", &makeRotateLoop);
  ComponentRegistry::add("ChangeAnimationSpeed", &makeAnimationSpeed);
  ComponentRegistry::add("InfiniteRotation", &makeInfiniteRotation);
}

}  // namespace marevo
