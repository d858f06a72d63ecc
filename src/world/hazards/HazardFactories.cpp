// Factories of the creatures, traps and followers, by class name.
#include "world/hazards/HazardFactories.h"

#include "world/content/ComponentRegistry.h"
#include "world/hazards/CheckTurtle.h"
#include "world/hazards/CollisionRocksTrap.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/hazards/MoveLikePlayer.h"
#include "world/hazards/MovePenguin.h"
#include "world/hazards/MoveSharkToPlayer.h"
#include "world/hazards/OctopusActivation.h"
#include "world/hazards/OctopusActivationFast.h"
#include "world/hazards/PeixeBalao.h"
#include "world/hazards/PenguinBarrage.h"
#include "world/hazards/SettingsReader.h"
#include "world/hazards/SharkBoss.h"
#include "world/hazards/TargetPlayer.h"
#include "world/hazards/TrapActivator.h"
#include "world/hazards/TrapMove.h"
#include "world/hazards/Urchin.h"
#include "world/hazards/ignoreColision.h"
#include "world/hazards/moveRock.h"

namespace marevo {

namespace {

using nlohmann::json;

// Settings are all read before the component is added, so a refusal leaves the object as it was.
void makeShark(GameObject& target, const json& settings, const ContentSite& site) {
  // The reader refuses keys outside this list, so a setting read below must be named here too or
  // content could not use it.
  SettingsReader in(target, settings, site, {"move", "stop", "speedToPlayer", "positionFromPlayer"});
  MoveSharkToPlayer c;
  // The fallbacks are the fresh component's own values, so the defaults are kept in one place, the
  // class's header.
  c.move = in.flag("move", c.move);
  c.stop = in.flag("stop", c.stop);
  // The last argument is the lowest value accepted: 0 passes, -1 is refused.
  c.speedToPlayer = in.number("speedToPlayer", c.speedToPlayer, 0);
  c.positionFromPlayer = in.number("positionFromPlayer", c.positionFromPlayer, 0);
  target.addComponent<MoveSharkToPlayer>(c);
}

// The shark must already carry its MoveSharkToPlayer when this runs, so the shark's own component
// has to be applied before the boss's. The effect is optional and ends up as an empty handle when
// absent.
void makeSharkBoss(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"spawnPoints", "shark", "effect"});
  auto points = in.objects("spawnPoints");
  // An absent key and an empty list both arrive here as an empty vector, so one check covers the
  // two.
  if (points.empty()) site.fail("/spawnPoints", "at least one spawn point");
  GameObject* shark = in.object("shark");
  if (!shark || !shark->getComponent<MoveSharkToPlayer>()) site.fail("/shark", "a shark with MoveSharkToPlayer");
  GameObject* effect = in.object("effect");
  auto& c = target.addComponent<SharkBoss>();
  c.spawnPoints = refs(points);
  c.shark = ref(shark);
  c.effect = ref(effect);
}

// Serves both octopus classes, which share their fields and differ in rise speed. The clouds may
// be left out, because the component skips an empty cloud handle, but the body must be named.
template <class T>
void makeOctopus(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"move", "cloud1", "cloud2", "Octopus"});
  const bool move = in.flag("move", false);
  GameObject* cloud1 = in.object("cloud1");
  GameObject* cloud2 = in.object("cloud2");
  GameObject* body = in.object("Octopus");
  // A path that leads nowhere has already been refused inside the reader, so a null here means
  // that the key is absent.
  if (!body) site.fail("/Octopus", "the path of the octopus's body");
  auto& c = target.addComponent<T>();
  c.move = move;
  c.cloud1 = ref(cloud1);
  c.cloud2 = ref(cloud2);
  c.Octopus = ref(body);
}

// Content may set `scaling` to true, which makes the fish inflate from its first update without
// waiting for a contact.
void makePufferfish(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"scaling"});
  const bool scaling = in.flag("scaling", false);
  target.addComponent<PeixeBalao>().scaling = scaling;
}

// Takes no settings. The reader is built just for its constructor's check: with an empty list of
// names it refuses any key, while null or empty settings pass.
void makeUrchin(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {});
  target.addComponent<Urchin>();
}

// The 0.2 s fallback repeats the initialiser in PenguinBarrage, so a change of default has to be
// made in both places. An interval of 0 is accepted, a negative one is not.
void makeBarrage(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"timeToSpawn"});
  const float every = in.number("timeToSpawn", 0.2f, 0);
  target.addComponent<PenguinBarrage>().timeToSpawn = every;
}

// The speed has no minimum: a negative value is accepted and moves the penguin against its forward
// direction.
void makePenguin(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"movementSpeed"});
  const float speed = in.number("movementSpeed", 3);
  target.addComponent<MovePenguin>().movementSpeed = speed;
}

// Works for a component with an `objectToMove` handle; another T would not compile. The object is
// required, so the handle is filled from a reference and starts out non-empty.
template <class T>
void makeTrigger(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"objectToMove"});
  GameObject* moved = in.object("objectToMove");
  if (!moved) site.fail("/objectToMove", "the path of the object to move");
  target.addComponent<T>().objectToMove = *moved;
}

// Without settings the trap gets `move` false and a velocity of 5. The velocity has no lower
// bound, so content may give it either sign.
void makeTrapMove(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"move", "velocity"});
  const bool move = in.flag("move", false);
  const float velocity = in.number("velocity", 5);
  auto& c = target.addComponent<TrapMove>();
  c.move = move;
  c.velocity = velocity;
}

// Fills a local component first and adds it last, so a refused setting adds nothing. The four
// directions are independent flags and may be combined; a rock whose content leaves out `speed`
// gets 0.
void makeRock(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"left", "right", "up", "down", "speed", "timeToMove"});
  moveRock c;
  c.left = in.flag("left", false);
  c.right = in.flag("right", false);
  c.up = in.flag("up", false);
  c.down = in.flag("down", false);
  c.speed = in.number("speed", 0, 0);
  // A flag in spite of its name: a number given here is refused.
  c.timeToMove = in.flag("timeToMove", false);
  target.addComponent<moveRock>(c);
}

// Zero has a meaning for both distances: engageDistance 0 takes the place at start, and
// escortDistance 0 follows without an end. With engageDistance 30 the object waits until it is no
// more than 30 units ahead of the fish along z.
void makeRateFollower(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"followPlayer", "lookAtPlayer", "engageDistance", "escortDistance"});
  const bool follow = in.flag("followPlayer", true);
  const bool look = in.flag("lookAtPlayer", false);
  const float engage = in.number("engageDistance", 0, 0);
  const float escort = in.number("escortDistance", 0, 0);
  auto& c = target.addComponent<MoveAtPlayerRate>();
  c.followPlayer = follow;
  c.lookAtPlayer = look;
  c.engageDistance = engage;
  c.escortDistance = escort;
}

void makeLikePlayer(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {});
  target.addComponent<MoveLikePlayer>();
}

// The player is optional here: without the key the component starts with an empty handle. The
// speed falls back to 1 and may not be negative.
void makeTargetPlayer(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"player", "speed"});
  GameObject* player = in.object("player");
  const float speed = in.number("speed", 1, 0);
  auto& c = target.addComponent<TargetPlayer>();
  c.player = ref(player);
  c.speed = speed;
}

void makeLayerSwitch(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {});
  target.addComponent<ignoreColision>();
}

// The highlight is required, unlike the boss's effect, so content that forgets it is refused on
// loading instead of showing nothing.
void makeTurtleCheck(GameObject& target, const json& settings, const ContentSite& site) {
  SettingsReader in(target, settings, site, {"effect"});
  GameObject* effect = in.object("effect");
  if (!effect) site.fail("/effect", "the path of the highlight");
  target.addComponent<CheckTurtle>().effect = *effect;
}

}  // namespace

// Ties the class names used in content to their factories. All factories share one signature, and
// the templates are instantiated once per class, so both octopuses go through the same checks, as
// do both triggers. A new component needs its line here as well as its factory.
void registerHazardFactories() {
  ComponentRegistry::add("MoveSharkToPlayer", &makeShark);
  ComponentRegistry::add("SharkBoss", &makeSharkBoss);
  ComponentRegistry::add("OctopusActivation", &makeOctopus<OctopusActivation>);
  ComponentRegistry::add("OctopusActivationFast", &makeOctopus<OctopusActivationFast>);
  ComponentRegistry::add("PeixeBalao", &makePufferfish);
  ComponentRegistry::add("Urchin", &makeUrchin);
  ComponentRegistry::add("PenguinBarrage", &makeBarrage);
  ComponentRegistry::add("MovePenguin", &makePenguin);
  ComponentRegistry::add("TrapActivator", &makeTrigger<TrapActivator>);
  ComponentRegistry::add("CollisionRocksTrap", &makeTrigger<CollisionRocksTrap>);
  ComponentRegistry::add("TrapMove", &makeTrapMove);
  ComponentRegistry::add("moveRock", &makeRock);
  ComponentRegistry::add("MoveAtPlayerRate", &makeRateFollower);
  ComponentRegistry::add("MoveLikePlayer", &makeLikePlayer);
  ComponentRegistry::add("TargetPlayer", &makeTargetPlayer);
  ComponentRegistry::add("ignoreColision", &makeLayerSwitch);
  ComponentRegistry::add("CheckTurtle", &makeTurtleCheck);
}

}  // namespace marevo
