// The player fish: movement each frame and physics step, contacts by tag, death and the end of a run.
// Reaches the run's managers through their registered instances (see PlayerRunLink).
#include "world/player/PlayerController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "frontend/SoundManager.h"
#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/GamesService.h"
#include "platform/services/Vibration.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/GameOverUIAnimations.h"
#include "progression/Quest.h"
#include "progression/QuestDescription.h"
#include "progression/QuestGiver.h"
#include "platform/services/Analytics.h"
#include "services/AchievementReports.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "store/SetSkins.h"
#include "world/flocks/FishGenerator.h"
#include "world/player/DontGoThroughThings.h"
#include "world/player/PlayerRunLink.h"
#include "world/tiles/TransparentCloseObstacles.h"

namespace marevo {

namespace {
// Level-failed events name what was hit by its outermost object (the section, the creature).
std::string rootName(GameObject& g) {
  GameObject* top = &g;
  while (GameObject* up = top->parent()) top = up;
  return top->name();
}

// Every run sound goes through the game's one effects player.
void playSound(void (SoundManager::*play)()) {
  // Without a registered sound manager the run simply stays silent.
  if (SoundManager* sounds = SoundManager::soundManager.get()) (sounds->*play)();
}


// The circle that limitToTube() keeps the fish in; the look-at point gets a quarter of it, 0.85.
constexpr float kTubeRadius = 3.4f;
constexpr float kLookAtRadius = 0.797878f;
constexpr float kSteerSeconds = 0.3f;
constexpr float kTiltSeconds = 0.5f;
// The wait between a run's end and the step that stops time (test(), CampaignChecks() or
// HalloweenEvent()), so the explosion or the marker can still be seen moving.
constexpr float kEndStepDelay = 0.8f;
constexpr int kReviveFromScore = 30;
constexpr int kPassThroughLayer = 10;
constexpr int kFishLayer = 0;
constexpr float kQuestBannerSeconds = 2.0f;
// A hit or a map's end: one strong buzz of about the length a phone gives.
constexpr float kHitBuzz = 1.0f;
constexpr int kHitBuzzMilliseconds = 400;

// Tags that the fish swims through without harm.
constexpr std::string_view kHarmlessTags[] = {"PlayerPath", "Path",          "Gem",        "SharkTrap",
                                              "destroyer",  "playerbubbles", "greenPotion"};

// True only when the whole text is one number after optional spaces: " 12" passes, "12a" and ""
// fail. A failed call may still have written `out`: for "12a" it holds 12, because from_chars
// stores the digits it could read. Callers that ignore the result, such as currentScore(),
// therefore get the leading number.
bool readInt(std::string_view text, int& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

GameObject& rootOf(GameObject& o) {
  GameObject* g = &o;
  while (g->parent()) g = g->parent();
  return *g;
}

}  // namespace

// ---------------------------------------------------------------- creation

void PlayerController::awake() {
  // When registration is refused the rest is skipped, and rigidbody stays empty on that object.
  if (!registerInstance(playerController, *this)) return;
  rigidbody = gameObject().getComponent<Body>();
}

void PlayerController::start() {
  // restartPlayer() puts the camera's look-at point back here.
  if (auto* look = cameraLookAt.get()) cameraLookAtInitialPosition = look->transform().position();
  originalMovementSpeed = movementSpeed;
  resetSensibility();
  obj = {transform().position(), transform().rotation()};
  // Makes the first physics step measure no movement.
  lastPos = transform().position();
  // This holds the best score on record, not the score of the current run, which currentScore()
  // reads from the screen. endHeadstartIfDue() uses it to choose how far a head start goes.
  playerScore = static_cast<int>(CloudVariables::HighScore.get());
}

// ---------------------------------------------------------------- movement

void PlayerController::resetSensibility() {
  // A stored setting wins over the default. This call is also what brings steering back after
  // disableBodyAndFreeze() has set the sensitivity to 0.
  sensibility = PrefKeys::sensibility.exists() ? PrefKeys::sensibility.get() : 0.0055f;
  if (developerHost) sensibility *= 30;
}

void PlayerController::update() {
  // Placed ahead of the check below, so a due head start ends even while the run is paused.
  endHeadstartIfDue();
  if (isRewinding || !started || paused) return;

  const float dt = Engine::current().deltaTime();
  // Counts only frames in which the run really advances; the play time shown at the end and the
  // time without an ad come from this.
  currentGameTime += dt;

  // The arrow keys steer now; the interface's focus leaves them alone.
  if (Time::timeScale() > 0) Engine::current().ui().focus().hold(Engine::current().frameCount());
  // The mouse is read first as the fallback. A touch replaces it, and held keys or a controller
  // are looked at only when nothing touches the screen.
  pointer_x = Input::getAxis("Mouse X");
  pointer_y = Input::getAxis("Mouse Y");
  if (Input::touchCount() > 0) {
    firstDetectedTouch = Input::getTouch(0);
    pointer_x = firstDetectedTouch.deltaPosition.x;
    pointer_y = firstDetectedTouch.deltaPosition.y;
  } else if (const Vec2 held = Input::steering(); held != Vec2(0, 0)) {
    // Keys and controllers steer as a finger moving at a steady pace would: the same travel in
    // canvas pixels, so the sensitivity and the tilt work on them alike.
    const Vec2 travel = held * kHeldSteerPixelsPerSecond * Time::unscaledDeltaTime();
    pointer_x = travel.x;
    pointer_y = travel.y;
  }
  moveVector = Vec3(pointer_x, pointer_y, 0);
  steer();

  // Swimming forward is written straight to the position, while steering adds relative moves on
  // top, so the two do not overwrite each other.
  const Vec3 forward = Vec3(0, 0, 1) * movementSpeed * dt;
  transform().setPosition(transform().position() + forward);
  // The look-at point gets the same forward move, which keeps its lead over the fish constant.
  if (auto* look = lookAtObject.get()) look->transform().setPosition(look->transform().position() + forward);

  // The limits come after the move, so they work on this frame's positions.
  limitToTube();
  limitLookAt();
}

// The steering tweens run after the frame's updates: the tube holds again for what is drawn.
void PlayerController::lateUpdate() {
  if (isRewinding || !started || paused) return;
  limitToTube();
}

// Turns this frame's drag into three tweens: the sideways move of the fish, a quarter of it for
// the look-at point, and the tilt. Each lasts longer than a frame, so those of neighbouring frames
// overlap and their relative moves add up into smooth steering.
void PlayerController::steer() {
  const bool realTime = steeringOnRealTime();
  // While the game is frozen (a tutorial panel, say) game-time moves cannot run: made every frame
  // they would pile up by the thousand and all play at once when the game goes on.
  if (!realTime && Time::timeScale() <= 0) return;
  // `movement` remembers only the newest tween. Older ones may still run, which is why stopping
  // the fish also needs killTweens(), which works by target.
  movement = Tweens::moveBy(transform(), moveVector * sensibility, kSteerSeconds).setRealTime(realTime);
  if (auto* look = lookAtObject.get())
    lookatmovement =
        Tweens::moveBy(look->transform(), moveVector * sensibility * 0.25f, kSteerSeconds).setRealTime(realTime);

  float factor = 75;
  if (developerHost) {
    rotationVector.x = std::clamp(pointer_y * -60 * (sensibility * 4), -75.0f, 75.0f);
    rotationVector.y = std::clamp((pointer_x * 30) * (sensibility * 6), -75.0f, 75.0f);
    factor = 85;
  } else {
    // A vertical drag of 10 at sensitivity 0.0055 gives 10 * -4 * 0.495 = -19.8. With a fixed step
    // of 0.02 s the scaling below multiplies that by 1.5, so the fish tilts to -29.7 degrees. The
    // clamp to 75 comes before that scaling, so the largest tilt in this case is 112.5.
    rotationVector.x = std::clamp(pointer_y * -4 * (sensibility * 90), -75.0f, 75.0f);
    rotationVector.y = std::clamp(pointer_x * 2 * (sensibility * 110), -75.0f, 75.0f);
  }
  // No roll: vertical drags turn the fish about x and horizontal ones about y.
  rotationVector.z = 0;
  const Vec3 tilt = rotationVector * Engine::current().fixedDeltaTime() * factor;
  Tweens::rotate(transform(), math::euler(tilt), kTiltSeconds).setRealTime(realTime);
}

void PlayerController::limitToTube() {
  Transform* tube = PlayerRunLink::tube();
  // With no tube there is no limit for the fish or for its look-at point.
  if (!tube) return;
  // The centre travels with the fish: it is measured level with it, so a frame's forward move
  // (long at a high time scale) never shrinks the circle.
  Vec3 centre = tube->position();
  const Vec3 fish = transform().position();
  centre.z = fish.z;
  // Level with the centre by now, this is a distance in x and y only. A fish 4.25 out is scaled by
  // 3.4 / 4.25 = 0.8 and lands on the circle in the same direction. The division happens only
  // beyond the radius, so d is never 0 there.
  const float d = glm::distance(fish, centre);
  if (d > kTubeRadius)
    transform().setPosition(Vec3(centre.x + (fish.x - centre.x) * kTubeRadius / d,
                                 centre.y + (fish.y - centre.y) * kTubeRadius / d, fish.z));
  // The look-at point takes a quarter of the steering: held against the wall, the fish stops but
  // the drags go on, and unchecked the point (and the camera riding it) would leave the tunnel.
  if (auto* look = lookAtObject.get()) {
    const Vec3 p = look->transform().position();
    const float e = glm::length(Vec2(p.x - centre.x, p.y - centre.y));
    const float limit = kTubeRadius * 0.25f;
    if (e > limit)
      look->transform().setPosition(
          Vec3(centre.x + (p.x - centre.x) * limit / e, centre.y + (p.y - centre.y) * limit / e, p.z));
  }
}

void PlayerController::limitLookAt() {
  auto* look = cameraLookAt.get();
  auto* centreObject = camaraLookAtTubeCenter.get();
  if (!look || !centreObject) return;
  const Vec3 centre = centreObject->transform().position();
  const Vec3 p = look->transform().position();
  const float e = glm::distance(p, centre);
  if (e <= kLookAtRadius) return;
  // An unfinished tween would carry the point out again after it has been put back, so it is
  // stopped first.
  Tweens::kill(&look->transform());
  look->transform().setPosition(
      Vec3(centre.x + (p.x - centre.x) * kLookAtRadius / e, centre.y + (p.y - centre.y) * kLookAtRadius / e, p.z));
}

// Ends a head start 10 units before a stage begins and moves the music to match. A best score of
// 100 to 199 rides to stage 2 and one of 200 or more to stage 3; below 100 nothing is ended here.
void PlayerController::endHeadstartIfDue() {
  if (!IsHeadstarting || playerScore < 100) return;
  const float z = transform().position().z;
  // A negative time means that the place has not been reached yet.
  float musicAt = -1;
  if (playerScore <= 199 && z > PlayerRunLink::stageDistance(2) - 10) musicAt = 31.3f;
  if (playerScore >= 200 && z > PlayerRunLink::stageDistance(3) - 10) musicAt = 61.3f;
  if (musicAt < 0) return;
  // Cleared at once, so the stop and the music jump happen once per head start.
  IsHeadstarting = false;
  PlayerRunLink::stopPlayerHeadstart();
  PlayerRunLink::setMusicTime(musicAt);
}

// While the pause button is disabled, the steering tweens run on real time, so they keep going
// even at a time scale of 0, where steer() would otherwise do nothing.
bool PlayerController::steeringOnRealTime() const { return !PlayerRunLink::pauseButtonInteractable(); }

void PlayerController::fixedUpdate() {
  if (!started || paused || isRewinding) return;
  const Vec3 now = transform().position();
  // Measured from positions, so it holds everything that moved the fish since the last physics
  // step: swimming, steering and the push of streams.
  offset = now - lastPos;
  swimAndBoost(offset.x, offset.y);
  lastPos = now;
}

// Takes the sideways travel of one physics step and makes the skin swim faster with it, turns the
// boost effect along it, and plays that effect when the travel is long enough.
void PlayerController::swimAndBoost(float dx, float dy) {
  if (Animator* animator = PlayerRunLink::skinAnimator()) {
    const float base = PlayerRunLink::currentAnimatorSpeed();
    // Moving 0.2 across and 0.1 up at a base of 1 gives 0.8 + 0.4 + 1 = 2.2. The clamp to 1 and 4
    // applies only while moving; at rest the base is used as it is.
    if (dx != 0 || dy != 0)
      animator->setSpeed(std::clamp(std::abs(dx) * 4 + std::abs(dy) * 4 + base, 1.0f, 4.0f));
    else
      animator->setSpeed(base);
  }
  // A purely leftward move has no angle by this formula; it is left alone.
  if (!(dx > 0 || dy != 0)) return;
  // The half-angle form of the direction: dx = dy = 1 gives 2 * atan(1 / 2.414) = 45 degrees,
  // which turns the boost parent to 0. The check above also keeps out the moves whose divisor
  // would be 0, those with no dy and a dx of 0 or less.
  const float angle = glm::degrees(2 * std::atan(dy / (std::sqrt(dx * dx + dy * dy) + dx)));
  if (auto* parent = BoostParent.get()) parent->transform().setLocalEulerAngles(Vec3(0, 0, angle - 90 + 45));
  // Positions are floats: a step meant to be exactly the threshold may land an ulp short.
  const float sqr = dx * dx + dy * dy;
  if (sqr >= threshold * threshold * (1 - 1e-5f) && !playedBoost) {
    // Holds the effect back for 0.1 s, so one long drag does not restart it in every physics step.
    playedBoost = true;
    if (auto* b = boost.get()) b->play();
    invoke("canPlayBoostAgain", 0.1f, &PlayerController::canPlayBoostAgain);
  }
}

void PlayerController::canPlayBoostAgain() { playedBoost = false; }

void PlayerController::killTweens() { Tweens::kill(&transform()); }

// Stops steering that is already under way: killTweens() takes all tweens on the fish, and the two
// handles take the latest steering moves of the fish and its look-at point.
void PlayerController::KillMovementRelated() {
  pointer_x = pointer_y = 0;
  killTweens();
  movement.kill();
  lookatmovement.kill();
}

void PlayerController::resetPosition() {
  // Tweens go before the fish is placed; one still running would carry it away from the origin
  // again.
  if (auto* look = lookAtObject.get()) Tweens::kill(&look->transform());
  killTweens();
  transform().setPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
  // The next run's first step measures from here, not from where the last run ended.
  lastPos = Vec3(0);
  // Otherwise the guard's next ray would run from the old place to the origin and could report
  // things the fish never met.
  if (auto* guard = gameObject().getComponent<DontGoThroughThings>()) guard->placed();
}

// Undoes what disableBodyAndFreeze() did to the colliders, those of inactive children included,
// and has the guard measure the collider again before it is switched on.
void PlayerController::enableColliderFinal() {
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(true)) {
    c->setEnabled(true);
    c->setIsTrigger(true);
  }
  if (auto* guard = gameObject().getComponent<DontGoThroughThings>()) {
    guard->resetEverything();
    guard->setEnabled(true);
  }
}

// Contacts stay off for another 0.3 s when the colliders were disabled before.
void PlayerController::enableCollider() { invoke("enableColliderFinal", 0.3f, &PlayerController::enableColliderFinal); }

// Only switches the guard on; unlike enableColliderFinal() it does not measure again, so the guard
// goes on from the position it last stored.
void PlayerController::enDontGoTh() {
  if (auto* guard = gameObject().getComponent<DontGoThroughThings>()) guard->setEnabled(true);
}

// ---------------------------------------------------------------- contacts

void PlayerController::onTriggerEnter(Collider& other) { handleContact(other); }

// Maps a tag to what touching it does. A row that does not continue ends the contact. One that
// continues lets it run on into fatalContact(), so its tag must also stand in kHarmlessTags or the
// pickup would kill: "Gem" and "SharkTrap" are in both places.
std::span<const PlayerController::ContactRow> PlayerController::contactRows() {
  // Tested in this order; the first match wins unless it continues.
  static constexpr ContactRow kRows[] = {
      {"candy",
       [](PlayerController& p, Collider&, GameObject& o) {
         // A taken candy is hidden below and not destroyed, because CheckCandiesOfMap() reads an
         // inactive candy as picked.
         ++p.halloweenCandyGot;
         if (auto* t = p.candyText.get()) t->setText(std::to_string(p.halloweenCandyGot));
         playSound(&SoundManager::PlayCoinCollected);
         if (auto* fx = p.effect.get()) p.playEffectAt(*fx, o.transform().position() + Vec3(0, 0, 0.2f));
         o.setActive(false);
       },
       false},
      {"penguinBarrage", [](PlayerController&, Collider&, GameObject& o) { PlayerRunLink::startPenguinBarrage(o); },
       false},
      {"FlockEnding",
       [](PlayerController&, Collider&, GameObject&) {
         if (FishGenerator* schools = FishGenerator::fishGenerator.get()) schools->NewFlock();
       },
       false},
      {"highScore",
       [](PlayerController& p, Collider& c, GameObject& o) {
         c.setEnabled(false);
         p.markerFollowsFish(o);
       },
       false},
      {"vacuum",
       [](PlayerController& p, Collider&, GameObject& o) {
         const Vec3 pull = o.parent() ? o.parent()->transform().position() : Vec3(0);
         Tweens::moveBy(p.transform(), Vec3(pull.x, pull.y, 0), 1.0f).setEase(Ease::InQuad);
       },
       false},
      {"bubbleStream",
       [](PlayerController& p, Collider&, GameObject&) {
         Tweens::moveBy(p.transform(), Vec3(0, 1.5f, 0), 0.8f).setEase(Ease::OutQuad);
         // The look-at point takes a quarter of the lift (1.5 * 0.25 = 0.375), the same share that
         // steer() gives it.
         if (auto* look = p.lookAtObject.get())
           Tweens::moveBy(look->transform(), Vec3(0, 0.375f, 0), 0.8f).setEase(Ease::OutQuad);
       },
       false},
      {"Gem", [](PlayerController&, Collider&, GameObject& o) { Engine::current().destroy(o); }, true},
      {"fish",
       [](PlayerController& p, Collider&, GameObject& o) {
         playSound(&SoundManager::PlaySkinCollected);
         p.questHooks([](Quest& q) { q.goal.FishPicked(q.questDescription.get()); });
         // The holder's name is the skin's index: a holder named "7" sets fishCaught to 7. With
         // any other name fishCaught keeps its value.
         GameObject& holder = o.parent() ? *o.parent() : o;
         int skin = 0;
         if (readInt(holder.name(), skin))
           p.fishCaught = skin;
         else
           spdlog::warn("[player] quest fish holder '{}' is not named by a skin index; none recorded", holder.name());
         spdlog::debug("[player] caught the quest fish of skin {} in frame {}", p.fishCaught, Time::frameCount());
         if (GameObject* glow = p.rarityEffectFor(p.fishCaught))
           p.playEffectAt(*glow, holder.transform().position());
         Engine::current().destroy(holder);
       },
       false},
      {"obstacleToDestroy", [](PlayerController&, Collider&, GameObject& o) { Engine::current().destroy(o); }, false},
      {"ending", [](PlayerController& p, Collider&, GameObject& o) { p.sectionEnded(o); }, false},
      {"SharkTrap", [](PlayerController&, Collider&, GameObject& o) { PlayerRunLink::springSharkTrap(o); }, true},
      {"coin",
       [](PlayerController& p, Collider&, GameObject& o) {
         // pickup() switches the coin's colliders off, so it cannot count twice while it shrinks
         // for 0.2 s before being destroyed.
         p.pickup(o);
         Tweens::scale(o.transform(), 0.0f, 0.2f);
         Engine::current().destroy(o, 0.2f);
       },
       false},
      {"Trap",
       [](PlayerController&, Collider& c, GameObject& o) {
         // Off before the trap springs, so each trap is set off once by the fish.
         c.setEnabled(false);
         PlayerRunLink::springTrap(o);
       },
       false},
      {"halloweenEnding", [](PlayerController& p, Collider&, GameObject& o) { p.halloweenMapEnded(o); }, false},
      {"campaignEnding", [](PlayerController& p, Collider&, GameObject& o) { p.campaignMapEnded(o); }, false},
  };
  return kRows;
}

std::string PlayerController::playTimeText(float seconds) {
  // Fractions are dropped and negative times count as 0: 75.9 gives "1:15" and -3 gives "0:00".
  const int whole = std::max(0, static_cast<int>(seconds));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// Foretells from layer and tag alone whether handleContact() would end in a hit, without running
// any row. It leaves out the fish's own state: a shield, invincibility or trailer mode do not
// change the answer.
bool PlayerController::killsOnContact(const GameObject& o) {
  if (o.layer() == kPassThroughLayer || Physics::getIgnoreLayerCollision(kFishLayer, o.layer())) return false;
  for (const ContactRow& row : contactRows())
    if (o.tag() == row.tag && !row.continues) return false;
  for (std::string_view harmless : kHarmlessTags)
    if (o.tag() == harmless) return false;
  return true;
}

void PlayerController::handleContact(Collider& other) {
  // Once the fish has died, further contacts in the same step change nothing, so a run ends only
  // once.
  if (isRewinding || died) return;

  GameObject& o = other.gameObject();
  for (const ContactRow& row : contactRows()) {
    if (o.tag() != row.tag) continue;
    row.run(*this, other, o);
    if (!row.continues) return;
  }
  // Reached by tags without a row as well, so an unknown tag is deadly by default. A new harmless
  // object needs a row that does not continue, or an entry in kHarmlessTags.
  fatalContact(o);
}

// Plans when the section just left is hidden and asks for the next ones. The time falls from 20 s
// in stage 1 to 12 s in stage 5. Under any other label the section is not scheduled here.
void PlayerController::sectionEnded(GameObject& end) {
  static constexpr std::pair<std::string_view, float> kSectionLife[] = {
      {"Stage 1", 20}, {"Stage 2", 18}, {"Stage 3", 16}, {"Stage 4", 14}, {"Stage 5", 12}};
  const std::string stage = PlayerRunLink::stageLabel();
  for (const auto& [label, seconds] : kSectionLife)
    if (stage == label) startRoutine(DeactivateMap(Handle<GameObject>(rootOf(end)), seconds));
  PlayerRunLink::spawnSectionsNow();
  PlayerRunLink::spawnSectionsLater();
}

void PlayerController::halloweenMapEnded(GameObject& marker) {
  markerFollowsFish(marker);
  PlayerRunLink::showTrailSpecialPart(false);
  // Makes HalloweenEvent() go straight to the end menu instead of offering a revive.
  revived = true;
  // Must be set before HalloweenEnding() runs, which tells a finished map from a death by it.
  gotToHalloweenEnd = true;
  GivePlayerCandy();
  HalloweenEnding(marker);
  playSound(&SoundManager::PlaySkinCollected);
}

void PlayerController::campaignMapEnded(GameObject& marker) {
  if (auto* u = UtilsSingleton::utils.get()) {
    // During a campaign map addCoin() and addGem() only count, so the whole amount is added to the
    // balance here, once the end is reached.
    if (currentLevelCoins > 0) u->AddCoins(currentLevelCoins);
    if (currentLevelGems > 0) u->AddGems(currentLevelGems);
  }
  // The map's one reward is a chest or its quest fish: either is now collected for good.
  if (gotAChestOnCampaign || fishCaught > 0) GotAChestCampaign();
  gotAChestOnCampaign = false;
  if (auto* t = coinsGatheredText.get()) t->setText(std::to_string(currentLevelCoins));
  // The whole map was swum, whatever the last physics step read short of the marker.
  PlayerRunLink::stopScore(ScoreText.get());
  // Written after the score has been stopped. It is more than display: currentScore() reads this
  // text, so later steps see 100 too.
  if (auto* t = ScoreText.get()) t->setText("100");
  markerFollowsFish(marker);
  PlayerRunLink::showTrailSpecialPart(false);
  // CampaignChecks() goes on to the results only when this is set.
  revived = true;
  gotToCampaignEnd = true;
  if (auto* f = fade.get()) f->setActive(true);
  CampaignEnding(marker);
  playSound(&SoundManager::PlaySkinCollected);
}

// Decides whether a contact is a hit and, if it is, either spends the shield or ends the run. The
// order matters: harmless things leave first, the event takes its own path, and a shield is used
// up before anything about the run is recorded.
void PlayerController::fatalContact(GameObject& other) {
  // What the fish's layer never meets (scenery it bursts, pass-through props) is not a hit, even
  // when the tunnelling guard's ray finds it.
  if (isTrailer || invincible || other.layer() == kPassThroughLayer ||
      Physics::getIgnoreLayerCollision(gameObject().layer(), other.layer()))
    return;
  for (std::string_view harmless : kHarmlessTags)
    if (other.tag() == harmless) return;
  lastFatalContact = other;

  PlayerRunLink::showTrailSpecialPart(false);
  if (PlayerRunLink::playingHalloweenEvent()) {
    // HalloweenEnding() stops the run itself, so the shield, the endless statistics and the quests
    // below play no part in the event.
    HalloweenEnding(other);
    return;
  }
  GameObject* shield = PlayerRunLink::shieldObject();
  // Read once up front, as the shield decides both about the fade here and about the outcome
  // further down.
  const bool shielded = shield && shield->activeSelf();
  if (PlayerRunLink::playingCampaign() && !shielded)
    if (auto* f = fade.get()) f->setActive(true);

  PlayerRunLink::stopScore(ScoreText.get());
  PlayerRunLink::hideStartingPowerups();
  // Runs even for a shielded hit; continueGame() then takes the run up again.
  stopTheRun();

  if (shielded) {
    // A shielded hit costs the shield and nothing else: the fish is not marked as died, its
    // colliders stay on and no result is stored.
    spawnExplosion();
    shield->setActive(false);
    PlayerRunLink::continueGame();
    return;
  }
  if (PlayerRunLink::playingCampaign()) {
    Analytics::levelFail("campaign" + std::to_string(PlayerRunLink::currentCampaignMap()));
  } else {
    Analytics::levelFail(rootName(other));
    Analytics::levelComplete("score", currentScore());
  }
  if (PlayerRunLink::doubleXp())
    if (auto* u = UtilsSingleton::utils.get()) u->AddXP(currentScore());

  // From here on `died` blocks handleContact(), and no tween moves the fish away from where it was
  // hit.
  disableBodyAndFreeze();

  PlayerRunLink::setPlayTime(playTimeText(currentGameTime));
  PlayerRunLink::addSecondsWithoutAd(currentGameTime);
  if (auto* t = coinsGatheredText.get()) t->setText(std::to_string(currentLevelCoins));

  const int finalScore = currentScore();
  PrefKeys::scoreLastGame.set(finalScore);
  PrefKeys::coinsLastGame.set(currentLevelCoins);
  for (const auto& h : quests)
    if (Quest* q = h.get(); q && q->isActive)
      q->goal.CheckFailedInARow(q->questDescription.get(), currentLevelCoins, finalScore);
  // After the loop, so the results of the failed-in-a-row checks are saved with the rest.
  if (QuestGiver* giver = QuestGiver::questGiver.get()) giver->SaveQuestProgress();
  setSkinVisible(false);
  vibrate();

  invoke("test", kEndStepDelay, &PlayerController::test);
  movementSpeed = 0;
  spawnExplosion();
}

// Shared by death and the ends of maps: music, pause button, speed and colours stop with the run.
void PlayerController::stopTheRun() {
  if (TransparentCloseObstacles* see = TransparentCloseObstacles::transparent.get()) see->ResetShader();
  playSound(&SoundManager::PlayDeath);
  PlayerRunLink::clearStageLabel();
  Input::setMultiTouchEnabled(false);
  PlayerRunLink::musicBackAndFade();
  PlayerRunLink::setPauseButtonInteractable(false);
  // Taken while the speed is still the running one; fatalContact() sets movementSpeed to 0
  // afterwards.
  speedBeforeDying = movementSpeed;
  PlayerRunLink::pauseColorTweens();
}

// Records a finished campaign map, then stops the run. The map's number comes from the name of the
// outermost object, and a name that does not fit costs only the progress entry: the run still ends
// normally.
void PlayerController::CampaignEnding(GameObject& contacted) {
  GameObject* root = &contacted;
  while (root->parent()) root = root->parent();
  const std::string& name = root->name();
  // The placed map is a copy: its name is the map's number followed by the 7-character suffix.
  int number = 0;
  // The length is tested first because size() - 7 would wrap round for a shorter name. A name of 9
  // characters leaves two digits to read.
  if (name.size() > 7 && readInt(std::string_view(name).substr(0, name.size() - 7), number))
    PlayerRunLink::campaignMapComplete(number);
  else
    spdlog::warn("[player] the campaign end '{}' is not on a placed map; no progress recorded", contacted.path());
  Analytics::levelComplete("campaign" + std::to_string(PlayerRunLink::currentCampaignMap()));
  stopTheRun();
  disableBodyAndFreeze();
  PlayerRunLink::addSecondsWithoutAd(currentGameTime);
  vibrate();
  invoke("CampaignChecks", kEndStepDelay, &PlayerController::CampaignChecks);
}

// Ends an event run in both ways: campaign-like completion when the end was reached, with the
// candies of the map reported, or a death with explosion, when fatalContact() calls it.
void PlayerController::HalloweenEnding(GameObject& contacted) {
  if (gotToHalloweenEnd) {
    // Candies taken in earlier runs were never shown, so they count as collected again.
    int mapId = -1;
    std::vector<Handle<GameObject>> candies;
    if (PlayerRunLink::halloweenMapOf(contacted, mapId, candies))
      PlayerRunLink::halloweenMapCompleted(mapId, CheckCandiesOfMap(candies));
    else
      spdlog::warn("[player] the event end '{}' is not on a placed event map; no progress recorded", contacted.path());
    Analytics::levelComplete("halloween");
  } else {
    spawnExplosion();
    Analytics::levelFail(rootName(contacted));
  }
  stopTheRun();
  disableBodyAndFreeze();
  PlayerRunLink::addSecondsWithoutAd(currentGameTime);
  // A fish that reached the end stays visible; only one that died disappears.
  if (!gotToHalloweenEnd) setSkinVisible(false);
  vibrate();
  invoke("HalloweenEvent", kEndStepDelay, &PlayerController::HalloweenEvent);
}

// Takes the fish out of the game after its run: no contacts, no running tweens, no steering.
// enableColliderFinal() turns the colliders on again and resetSensibility() restores the steering.
void PlayerController::disableBodyAndFreeze() {
  died = true;
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(true)) {
    c->setEnabled(false);
    c->setIsTrigger(false);
  }
  killTweens();
  if (auto* look = cameraLookAt.get()) Tweens::kill(&look->transform());
  sensibility = 0;
}

// Handles coins and both kinds of chest, told apart by a part of the object's name, so a suffix on
// a copy does no harm. A chest gives 5 gems or 10 coins, anything else 1 coin.
void PlayerController::pickup(GameObject& o) {
  for (Collider* c : o.getComponentsInChildren<Collider>(true)) c->setEnabled(false);
  spdlog::debug("[player] picked up '{}' in frame {}", o.name(), Time::frameCount());
  playSound(&SoundManager::PlayCoinCollected);
  const std::string& name = o.name();
  const bool gems = name.find("chestOfGems") != std::string::npos;
  const bool coins = !gems && name.find("chestOfCoins") != std::string::npos;
  if (gems || coins) {
    // Only noted here. campaignMapEnded() records the chest, so one taken on a map that is then
    // failed stays unrecorded.
    if (PlayerRunLink::playingCampaign()) gotAChestOnCampaign = true;
    ChestAchievement();
    if (gems)
      addGem(5);
    else
      addCoin(10);
    if (auto* fx = effect.get())
      playEffectAt(*fx, o.transform().position() + o.transform().transformDirection(Vec3(0, 0, 0.45f)));
    questHooks([](Quest& q) { q.goal.ChestPicked(q.questDescription.get()); });
  } else {
    addCoin(1);
    if (auto* fx = effect.get()) playEffectAt(*fx, o.transform().position());
    // Read after addCoin(), so quests see a total that includes this coin.
    const int coinsThisRun = currentLevelCoins;
    questHooks([coinsThisRun](Quest& q) { q.goal.CoinPicked(q.questDescription.get(), coinsThisRun); });
  }
}

// Used for the high score mark and for the ends of maps. The marker's own colliders go off first,
// so travelling with the fish does not trigger it again. It shrinks for 1.5 s, and the confetti
// starts as it vanishes.
void PlayerController::markerFollowsFish(GameObject& marker) {
  for (Collider* c : marker.getComponents<Collider>()) c->setEnabled(false);
  PlayerRunLink::followFish(marker);
  Tweens::scale(marker.transform(), 0.0f, 1.5f);
  invoke("ActivateConffeti", 1.5f, &PlayerController::ActivateConffeti);
}

// Moves one shared effect object and restarts it, instead of making a copy. A second pickup soon
// after the first therefore cuts the first effect short.
void PlayerController::playEffectAt(GameObject& fx, const Vec3& position) {
  fx.transform().setPosition(position);
  // The light fade of the effect restarts with it.
  for (ParticleEffect* p : fx.getComponentsInChildren<ParticleEffect>(true)) {
    p->stop(true);
    p->play();
  }
}

void PlayerController::spawnExplosion() {
  auto* tpl = explode.get();
  if (!tpl) return;
  Engine& engine = Engine::current();
  // Half a unit behind the fish, which swims towards +z. The copy removes itself after 1 s.
  GameObject& copy = engine.instantiate(*tpl, transform().position() + Vec3(0, 0, -0.5f), tpl->transform().rotation());
  engine.destroy(copy, 1.0f);
}

// Shows or hides the direct children tagged "Player"; the fish's own object stays active, so its
// timers and routines go on.
void PlayerController::setSkinVisible(bool visible) {
  for (const auto& child : gameObject().children())
    if (child->compareTag("Player")) child->setActive(visible);
}

void PlayerController::instantiateSkinAgain() { setSkinVisible(true); }

// ---------------------------------------------------------------- the run's counts

void PlayerController::addCoin(int coins) {
  // Counts for the run in every mode, but goes to the balance at once only outside the campaign.
  // Adding campaign coins here too would pay them twice, as campaignMapEnded() adds the total.
  currentLevelCoins += coins;
  if (!PlayerRunLink::playingCampaign())
    if (auto* u = UtilsSingleton::utils.get()) u->AddCoins(coins);
  if (auto* t = CoinText.get()) t->setText(std::to_string(currentLevelCoins));
}

void PlayerController::addGem(int gems) {
  currentLevelGems += gems;
  if (auto* t = GemText.get()) {
    // The gem count is hidden by restartPlayer() and appears with the first gem of a run.
    t->gameObject().setActive(true);
    t->setText(std::to_string(currentLevelGems));
  }
}

// The score on the screen is the only source. A missing label or a text without a leading number
// gives 0, while "37 m" would still give 37.
int PlayerController::currentScore() const {
  int score = 0;
  if (auto* t = ScoreText.get()) readInt(t->text(), score);
  return score;
}

void PlayerController::StageReachedPlayer(int score) {
  questHooks([score](Quest& q) { q.goal.StageReached(q.questDescription.get(), score); });
}

template <class Hook>
void PlayerController::questHooks(Hook hook) {
  // The quests counting now; the checks after the hooks look at the same ones.
  std::vector<Quest*> counting;
  for (const auto& h : quests)
    if (Quest* q = h.get(); q && q->isActive) counting.push_back(q);
  // Three passes on purpose: first all quests take in the event, then the progress is saved, and
  // only then are finished quests completed. The list is fixed beforehand, so a quest that becomes
  // active in between is not checked for an event it never saw.
  for (Quest* q : counting) hook(*q);
  if (QuestGiver* giver = QuestGiver::questGiver.get()) giver->SaveQuestProgress();
  for (Quest* q : counting) questCheck(*q);
}

void PlayerController::questCheck(Quest& quest) {
  if (!quest.goal.IsReached()) return;
  quest.Complete();
  if (Text* banner = questComplete.get()) {
    banner->setText(Strings::format("quests.completeBanner", {quest.text()}));
    banner->gameObject().setActive(true);
  }
  // Drops the pending hide of an earlier banner, so a quest finished 1.5 s after another still
  // shows its own for the full 2 s.
  cancelInvoke("DisableQuestComplete");
  invoke("DisableQuestComplete", kQuestBannerSeconds, &PlayerController::DisableQuestComplete);
}

// ---------------------------------------------------------------- end-of-run steps

void PlayerController::test() {
  // The world stands still behind the panel; endOfRunScreens() sets time running again.
  Time::setTimeScale(0);
  const int score = currentScore();
  if (!PlayerRunLink::playingCampaign()) {
    // An equal score also counts, which moves the stored marker to where this run ended.
    if (score >= CloudVariables::HighScore.get()) {
      PrefKeys::maxScoreIndicator.set(transform().position().z);
      CloudVariables::HighScore.set(score);
      CloudVariables::Save();
    }
    // Every endless run's score goes to the board, best or not: the board keeps the best itself.
    if (GamesService* games = GamesService::current()) {
      const GamesStatus status = games->submitScore("global", score);
      if (status != GamesStatus::Success) spdlog::debug("[games] score not submitted: {}", statusName(status));
    }
  }
  // Without a revive panel in the scene there is nothing to offer: the results follow.
  if (revived || score < kReviveFromScore || !reviveCanvas) {
    // Results come at once after a revive was already offered, or with a score below 30: 29 ends
    // the run, 30 gets the offer.
    GameOver();
    return;
  }
  PlayerRunLink::hideGameInterface();
  if (auto* panel = reviveCanvas.get()) panel->setActive(true);
  // Set when the offer is made, not when it is taken, so a run gets one offer at most.
  revived = true;
}

// Closes an endless run, or a campaign map that was failed. When an endless run earned coins or a
// fish, the rewards popup comes up in place of the results; otherwise PostReviveGameOver() shows
// them directly.
void PlayerController::GameOver() {
  endOfRunScreens();
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!PlayerRunLink::playingCampaign() && (fishCaught > 0 || currentLevelCoins > 0) && u) {
    u->SetRewardsPopup(currentLevelCoins, 0, fishCaught);
    hideObject(gameoverUICanvas);
    hideObject(gameOverUICanvasNoSkin);
  } else {
    PostReviveGameOver();
  }
  CloudVariables::Save();
}

// The run is over for good: colours stop, time runs again, the run's interface goes.
void PlayerController::endOfRunScreens() {
  PlayerRunLink::killColorTweens();
  // test() and the checks after a map leave the time scale at 0, which would hold up game-time
  // tweens on the screens that follow.
  Time::setTimeScale(1);
  started = false;
  PlayerRunLink::hideGameInterface();
  hideObject(reviveCanvas);
}

// Clears the results screens before another is shown; the flag decides whether the endless one
// without a skin stays up.
void PlayerController::hideResultsScreens(bool showEndlessNoSkin) {
  if (auto* g = gameOverUICanvasNoSkin.get()) g->setActive(showEndlessNoSkin);
  hideObject(gameoverUICanvas);
  hideObject(gameoverUICanvasCampaign);
  PlayerRunLink::hidePreviewSkin();
}

void PlayerController::hideObject(const Handle<GameObject>& g) {
  if (g) g->setActive(false);
}

// Chooses the results screen by two questions, whether a skin was won and whether this was a
// campaign map, with the event as a case of its own when no skin was won. While the quests are
// showing it does nothing, not even the music or the ad check at its end.
void PlayerController::PostReviveGameOver() {
  if (PlayerRunLink::questsShowing()) return;
  PlayerRunLink::hideMagnetIndicator();
  const UtilsSingleton* u = UtilsSingleton::utils.get();
  const bool gotASkin = u && u->gotASkin;
  const bool campaign = PlayerRunLink::playingCampaign();
  // Copied, because the buttons below may be pressed after restartPlayer() has set fishCaught to
  // 0.
  const int fish = fishCaught;
  if (gotASkin && campaign) {
    hideObject(gameOverUICanvasNoSkin);
    hideObject(gameOverUICanvasNoSkinCampaign);
    hideObject(gameoverUICanvasCampaign);
    if (auto* g = rewardSkinCampaignCanvas.get()) g->setActive(true);
    // Taken now for the same reason: the score text can change before the player answers.
    const int xp = currentScore();
    PlayerRunLink::hideCampaignMenu();
    // The listeners can outlive this object, so they hold a handle and do nothing once it is gone.
    Handle<PlayerController> self(this);
    // Runs for both answers; they differ only in whether the skin is put on. The campaign menu is
    // set up here unless a level-up is coming, and the results animation then starts with the
    // experience read above.
    auto after = [self, xp](bool choose, int skin) {
      PlayerController* p = self.get();
      if (!p) return;
      if (choose) CloudVariables::SkinChosen.set(skin);
      p->hideObject(p->rewardSkinCampaignCanvas);
      GameOverUIAnimations* anim = p->gameOverAnimationsCampaign.get();
      if (!anim || !anim->CheckIfWillLevelUp()) p->SetCampaignMenuAfterGameOver();
      if (anim) anim->runThePostReviveGameOverCampaign(xp);
    };
    if (auto* b = useSkinCampaign.get()) {
      // Listeners from an earlier run would still fire with that run's fish, so the button is
      // emptied before the new one is added.
      b->onClick().removeAllListeners();
      b->onClick().removePersistentListeners();
      b->onClick().addListener([after, fish] { after(true, fish); });
    }
    if (auto* b = noButton.get()) {
      b->onClick().removeAllListeners();
      b->onClick().removePersistentListeners();
      b->onClick().addListener([after, fish] { after(false, fish); });
    }
  } else if (gotASkin) {
    hideObject(gameOverUICanvasNoSkin);
    hideObject(gameOverUICanvasNoSkinCampaign);
    if (auto* g = gameoverUICanvas.get()) g->setActive(true);
    if (auto* anim = gameOverAnimations.get()) anim->runThePostReviveGameOver();
    if (auto* b = useSkin.get()) {
      b->gameObject().setActive(true);
      b->onClick().removeAllListeners();
      b->onClick().removePersistentListeners();
      // The listener hides its own button, so the skin can be chosen once. The handle covers a
      // button that is gone by then.
      Handle<Button> button(b);
      b->onClick().addListener([button, fish] {
        // The chosen skin changes without a save; the next save keeps it.
        CloudVariables::SkinChosen.set(fish);
        if (button) button->gameObject().setActive(false);
      });
    }
  } else if (PlayerRunLink::playingHalloweenEvent()) {
    hideResultsScreens(false);
    PlayerRunLink::showHalloweenEndMenu();
  } else if (!campaign) {
    hideResultsScreens(true);
    if (auto* anim = gameOverAnimationsNoSkin.get()) anim->runThePostReviveGameOver();
  } else {
    hideResultsScreens(false);
    PlayerRunLink::showCampaignEndMenu(false);
    SetCampaignMenuAfterGameOver();
    if (auto* anim = gameOverAnimationsNoSkinCampaign.get()) anim->runThePostReviveGameOver();
  }
  PlayerRunLink::restartMusic();
  PlayerRunLink::interstitialAdCheck();
}

// Brings the results back around a level-up, split by skin and campaign as in
// PostReviveGameOver(), but without starting any animation, music or ad check.
void PlayerController::SetGameOverOnLevelUp() {
  const UtilsSingleton* u = UtilsSingleton::utils.get();
  const bool gotASkin = u && u->gotASkin;
  const bool campaign = PlayerRunLink::playingCampaign();
  auto hideAll = [this] {
    hideObject(gameoverUICanvas);
    hideObject(gameOverUICanvasNoSkin);
    hideObject(gameoverUICanvasCampaign);
    hideObject(gameOverUICanvasNoSkinCampaign);
  };
  if (gotASkin && campaign) {
    hideAll();
    PlayerRunLink::showCampaignMenu();
    PlayerRunLink::showCampaignEndMenu(true);
  } else if (gotASkin) {
    // The caught fish is previewed only in this case; the two cases without a skin hide the
    // preview.
    PlayerRunLink::previewSkin(fishCaught);
    hideAll();
    // The with-skin results come back, so the player keeps a way on (and to the fish's button).
    if (auto* g = gameoverUICanvas.get()) g->setActive(true);
  } else if (campaign) {
    hideAll();
    PlayerRunLink::showCampaignMenu();
    PlayerRunLink::showCampaignEndMenu(true);
    PlayerRunLink::hidePreviewSkin();
  } else {
    if (auto* g = gameOverUICanvasNoSkin.get()) g->setActive(true);
    hideObject(gameoverUICanvas);
    PlayerRunLink::hidePreviewSkin();
  }
}

void PlayerController::CampaignChecks() {
  Time::setTimeScale(0);
  if (!revived) return;  // the revive offer of a campaign map's end comes with the campaign
  endOfRunScreens();
  const bool campaign = PlayerRunLink::playingCampaign();
  UtilsSingleton* u = UtilsSingleton::utils.get();
  // A fish counts in any run outside the campaign, but on a campaign map only when the end was
  // reached. Coins and gems are shown only for a finished campaign map.
  const bool fishReward = fishCaught > 0 && (!campaign || gotToCampaignEnd);
  const bool currencyReward = (currentLevelCoins > 0 || currentLevelGems > 0) && campaign && gotToCampaignEnd;
  if ((fishReward || currencyReward) && u) {
    u->SetRewardsPopup(currentLevelCoins, currentLevelGems, fishCaught);
    hideObject(gameoverUICanvas);
    hideObject(gameOverUICanvasNoSkin);
    PlayerRunLink::showCampaignEndMenu(false);
    // With the popup up, the results, the music and the ad check below are left out of this pass.
    return;
  }
  PostReviveGameOver();
  PlayerRunLink::restartMusic();
  PlayerRunLink::interstitialAdCheck();
}

// Can run twice in one event run. The first death finds `revived` unset and gets the revive panel;
// a second death, or reaching the end, goes on to the end menu with time running again.
void PlayerController::HalloweenEvent() {
  Time::setTimeScale(0);
  if (revived) {
    PlayerRunLink::killColorTweens();
    Time::setTimeScale(1);
    started = false;
    PlayerRunLink::hideGameInterface();
    if (auto* panel = reviveCanvas.get()) panel->setActive(false);
    PlayerRunLink::showHalloweenEndMenu();
    PlayerRunLink::restartMusic();
    PlayerRunLink::interstitialAdCheck();
    return;
  }
  PlayerRunLink::hideGameInterface();
  if (auto* panel = reviveCanvas.get()) panel->setActive(true);
  revived = true;
}

void PlayerController::SetCampaignMenuAfterGameOver() {
  PlayerRunLink::mainMenu(true);
  // Selected before the menu opens, because the number returned below is the map selected at that
  // point and decides about the onboarding.
  PlayerRunLink::selectLastReachedMap();
  const int selectedMap = PlayerRunLink::showCampaignMenu();
  // The run's end screen over the map menu: replay, the next map, or the maps.
  PlayerRunLink::showCampaignEndMenu(true);
  // Map 2 selected with the onboarding not done: the first map was just swum, and the rest of the
  // onboarding waits at home (sending home a player who failed map 1 would only show map 1 again).
  if (!CloudVariables::tutorial.get() && selectedMap == 2) {
    if (auto* blocker = goBackBlockerTutorial.get()) blocker->setActive(true);
    if (auto* h = home.get()) h->setAsLastSibling();
  }
}

// The same amount goes to both candy counts, and the save follows at once.
void PlayerController::GivePlayerCandy() {
  CloudVariables::Candies.add(halloweenCandyGot);
  CloudVariables::CandiesOnVault.add(halloweenCandyGot);
  CloudVariables::Save();
  // Every candy counter shows the new balance now, the store's too (not only when next shown).
  RefreshValuesCoinsAndGems::refresh();
}

// One answer per candy in the order of the list. A candy counts as picked when it is hidden or no
// longer exists, so three candies with the second one hidden give false, true, false.
std::vector<bool> PlayerController::CheckCandiesOfMap(const std::vector<Handle<GameObject>>& candies) const {
  std::vector<bool> picked;
  picked.reserve(candies.size());
  for (const auto& c : candies) picked.push_back(!c || !c->activeSelf());
  return picked;
}

void PlayerController::GotAChestCampaign() {
  if (!PlayerRunLink::playingCampaign()) return;
  const int map = PlayerRunLink::currentCampaignMap();
  // -1 stands for no current map, so there is nothing to record.
  if (map == -1) return;
  // Entries count from 1: map index 2 is stored as "3;".
  const std::string number = std::to_string(map + 1);
  std::string rewards = CloudVariables::campaignRewards.get();
  // Whole entries only: "1;" must not be found inside "11;".
  const std::string entry = number + ";";
  // An entry must stand at the very start or right after a ";". In "11;2;" the search for "1;"
  // fails both tests, while "2;" is found by the second.
  const bool present = rewards.rfind(entry, 0) == 0 || rewards.find(";" + entry) != std::string::npos;
  if (present) return;
  // Appended only when missing, so finishing a map again does not make the list longer.
  rewards += entry;
  CloudVariables::campaignRewards.set(rewards);
  CloudVariables::Save();
}

void PlayerController::ChestAchievement() {
  AchievementReports::chestPicked();
}

// The lists are searched from common to legendary and the first one holding the skin decides. A
// skin in none of them, or a missing store, gives null, and the caller then plays no effect.
GameObject* PlayerController::rarityEffectFor(int skin) const {
  const SetSkins* store = SetSkins::setSkins.get();
  if (!store) return nullptr;
  const std::pair<const std::vector<int>*, const Handle<GameObject>*> lists[] = {
      {&store->commonSkins, &commonEffect}, {&store->uncommonSkins, &uncommonEffect},
      {&store->rareSkins, &rareEffect},     {&store->epicSkins, &epicEffect},
      {&store->legendarySkins, &legendaryEffect}};
  for (const auto& [list, fx] : lists)
    if (std::find(list->begin(), list->end(), skin) != list->end()) return fx->get();
  return nullptr;
}

void PlayerController::vibrate() {
  // Only a stored value of 1 allows the buzz; any other value keeps the phone still.
  if (PrefKeys::vibration.get() != 1) return;
  if (Vibration* device = Vibration::current()) device->vibrate(kHitBuzz, kHitBuzzMilliseconds);
}

void PlayerController::ActivateConffeti() {
  if (auto* c = conffeti.get()) c->setActive(true);
  invoke("DeactivateConffeti", 2.0f, &PlayerController::DeactivateConffeti);
}

void PlayerController::DeactivateConffeti() {
  if (auto* c = conffeti.get()) c->setActive(false);
}

void PlayerController::DisableQuestComplete() {
  if (auto* t = questComplete.get()) t->gameObject().setActive(false);
}

void PlayerController::disableQuestText() { DisableQuestComplete(); }

void PlayerController::RemoveObstacle() { PlayerRunLink::obstacleRemoved(); }

Routine PlayerController::DeactivateMap(Handle<GameObject> map, float sec) {
  co_await WaitForSeconds{sec};
  // The section may be gone after the wait. Then it is neither hidden nor reported as removed.
  if (auto* m = map.get()) {
    m->setActive(false);
    PlayerRunLink::obstacleRemoved();
  }
}

// Clears the counts and flags of the last run and puts the fish back at the origin. It leaves
// movementSpeed, sensibility, died and started as they are; those have to be set separately for
// the next run.
void PlayerController::restartPlayer() {
  gotAChestOnCampaign = false;
  if (auto* t = candyText.get()) t->setText("0");
  gotToHalloweenEnd = gotToCampaignEnd = false;
  halloweenCandyGot = 0;
  halloweenStarted = false;
  // Read again because the run just ended may have raised the best score.
  playerScore = static_cast<int>(CloudVariables::HighScore.get());
  revived = false;
  fishCaught = 0;
  currentGameTime = 0;
  currentLevelCoins = currentLevelGems = 0;
  if (auto* t = GemText.get()) {
    t->setText("0");
    t->gameObject().setActive(false);
  }
  paused = false;
  // Comes before resetPosition(): the guard stores the old position here, and its placed() call
  // there replaces it with the origin.
  enableColliderFinal();
  if (auto* look = cameraLookAt.get()) look->transform().setPosition(cameraLookAtInitialPosition);
  resetPosition();
  // Covers inactive quests too, so each of them can count the new run.
  for (const auto& h : quests)
    if (Quest* q = h.get()) q->goal.addedInARow = false;
}

}  // namespace marevo
