// The player controller's calls into the run's managers and creatures.
#include "world/player/PlayerRunLink.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/CampaignManager.h"
#include "run/event/HalloweenManager.h"
#include "run/event/HalloweenMapObject.h"
#include "run/GameManager.h"
#include "run/Score.h"
#include "world/hazards/CollisionRocksTrap.h"
#include "world/hazards/MoveLikePlayer.h"
#include "world/hazards/MoveSharkToPlayer.h"
#include "world/hazards/OctopusActivation.h"
#include "world/hazards/PenguinBarrage.h"
#include "world/hazards/TrapActivator.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {

// ---- game manager ----
namespace {
// The scene's own references first, then the registered instances.
GameManager* gm() {
  // Looked up afresh on every call and null when neither handle resolves, so each caller tests the
  // result before using it.
  if (auto* pc = PlayerController::playerController.get(); pc && pc->gM) return pc->gM.get();
  return GameManager::gameManager.get();
}
ObstacleSpawner* spawner() {
  // Same order as gm(): the controller's oS wins over the registered spawner, and the result can
  // be null.
  if (auto* pc = PlayerController::playerController.get(); pc && pc->oS) return pc->oS.get();
  return ObstacleSpawner::obstacleSpawner.get();
}
}  // namespace

Transform* PlayerRunLink::tube() {
  auto* g = gm();
  // Borrowed from the tube's object, not owned by the caller; null when the manager or its tube is
  // absent.
  return g && g->tube ? &g->tube->transform() : nullptr;
}

bool PlayerRunLink::pauseButtonInteractable() {
  auto* g = gm();
  // With no manager or no button the answer is true, unlike the other yes/no queries here, which
  // fall back to false.
  return !g || !g->pauseButton || g->pauseButton->interactable();
}

void PlayerRunLink::setPauseButtonInteractable(bool value) {
  if (auto* g = gm(); g && g->pauseButton) g->pauseButton->setInteractable(value);
}

Animator* PlayerRunLink::skinAnimator() {
  auto* g = gm();
  return g ? g->animator.get() : nullptr;
}

float PlayerRunLink::currentAnimatorSpeed() {
  auto* g = gm();
  // 1 is the neutral factor, so without a manager an animator given this value plays at normal
  // speed.
  return g ? g->currentAnimatorSpeed : 1.0f;
}

void PlayerRunLink::stopPlayerHeadstart() {
  if (auto* g = gm()) g->StopPlayerHeadstart();
}

void PlayerRunLink::setMusicTime(float seconds) {
  if (auto* g = gm(); g && g->audioSource) g->audioSource->setTime(seconds);
}

void PlayerRunLink::musicBackAndFade() {
  auto* g = gm();
  if (!g || !g->audioSource) return;
  AudioSource& music = *g->audioSource;
  // At 10 s the track goes back to 7 s; at 2 s the difference is -1 and the max holds it at 0.
  music.setTime(std::max(0.0f, music.time() - 3.0f));
  // The fade starts from whatever volume is set now. The audio source is passed as the tween's
  // target, which is how restartMusic() can later stop the fade through the same object. Both
  // lambdas hold the source by reference, so it has to outlive the tween.
  Tweens::to(
      music, [&music] { return music.volume(); }, [&music](float v) { music.setVolume(v); }, 0.0f, 0.5f)
      .setRealTime();
}

std::string PlayerRunLink::stageLabel() {
  auto* g = gm();
  // An empty result means either no label or a label already emptied by clearStageLabel(); the
  // caller can't tell the two apart.
  return g && g->stages ? g->stages->text() : std::string();
}

void PlayerRunLink::clearStageLabel() {
  if (auto* g = gm(); g && g->stages) g->stages->setText("");
}

bool PlayerRunLink::playingCampaign() {
  auto* g = gm();
  return g && g->playingCampaign;
}

bool PlayerRunLink::playingHalloweenEvent() {
  auto* g = gm();
  return g && g->playingHalloweenEvent;
}

int PlayerRunLink::currentCampaignMap() {
  auto* g = gm();
  // -1 means no manager. Don't mix this up with showCampaignMenu(), which uses 0 for that case.
  return g ? g->currentCampaignMap : -1;
}

void PlayerRunLink::showTrailSpecialPart(bool shown) {
  if (GameManager* g = gm()) g->showTrailSpecialPart(shown);
}

GameObject* PlayerRunLink::shieldObject() {
  auto* g = gm();
  return g ? g->shieldObject.get() : nullptr;
}

void PlayerRunLink::continueGame() {
  if (auto* g = gm()) g->continueGame();
}

bool PlayerRunLink::doubleXp() {
  auto* g = gm();
  return g && g->doubleXp;
}

void PlayerRunLink::setPlayTime(const std::string& text) {
  if (auto* g = gm())
    if (Text* label = g->playTime.get()) label->setText(text);
}

void PlayerRunLink::addSecondsWithoutAd(float seconds) {
  // Adds to the running total rather than replacing it: calls with 30 and then 15 raise it by 45.
  if (auto* g = gm()) g->secondsWithoutAd += seconds;
}

void PlayerRunLink::hideStartingPowerups() {
  if (auto* g = gm(); g && g->startingPowerups) g->startingPowerups->setActive(false);
}

void PlayerRunLink::hideGameInterface() {
  if (auto* g = gm(); g && g->gameUICanvas) g->gameUICanvas->setActive(false);
}

void PlayerRunLink::pauseColorTweens() {
  if (auto* g = gm()) g->PauseAllColorTweens();
}

void PlayerRunLink::killColorTweens() {
  if (auto* g = gm()) g->KillAllColorTweens();
}

void PlayerRunLink::mainMenu(bool restarting) {
  if (auto* g = gm()) g->mainMenu(restarting);
}

void PlayerRunLink::interstitialAdCheck() {
  if (auto* g = gm()) g->InterstitialAdCheck();
}

void PlayerRunLink::restartMusic() {
  auto* g = gm();
  if (!g || !g->audioSource) return;
  // A fade left over from musicBackAndFade() has to be stopped before the volume is restored, or
  // it would go on pulling the music down to silence.
  Tweens::kill(g->audioSource.get());
  g->audioSource->setVolume(g->optionsVolume);
  g->audioSource->setTime(0);
  g->audioSource->play();
}

int PlayerRunLink::showCampaignMenu() {
  auto* g = gm();
  // Without a manager neither menu is touched, and 0 can't be mistaken for a map because real
  // numbers start at 1.
  if (!g) return 0;
  if (g->menuUICanvas) g->menuUICanvas->setActive(false);
  if (g->campaignMenu) g->campaignMenu->setActive(true);
  // campaignMapInt counts from 0, so index 0 is returned as map 1 and index 4 as map 5.
  return g->campaignMapInt + 1;
}

void PlayerRunLink::hideCampaignMenu() {
  auto* g = gm();
  if (g && g->campaignMenu) g->campaignMenu->setActive(false);
}

void PlayerRunLink::selectLastReachedMap() {
  if (auto* g = gm()) g->SelectLastReachedMap();
}

void PlayerRunLink::campaignMapComplete(int mapNumber) {
  // The number goes through unchanged; no shift between index and map number is made here.
  if (auto* c = CampaignManager::campaignManager.get()) c->CampaignMapComplete(mapNumber);
}

void PlayerRunLink::showCampaignEndMenu(bool shown) {
  auto* c = CampaignManager::campaignManager.get();
  if (c && c->campaignGameOverMenu) c->campaignGameOverMenu->setActive(shown);
}

bool PlayerRunLink::halloweenMapOf(GameObject& contacted, int& mapId, std::vector<Handle<GameObject>>& candies) {
  // The contact may be a part nested deep in the map, so the climb goes to the topmost ancestor.
  // The map component is looked for only there: one on an object in between would not be found.
  GameObject* root = &contacted;
  while (root->parent()) root = root->parent();
  const auto* map = root->getComponent<HalloweenMapObject>();
  // On false, mapId and candies keep whatever the caller had in them, so read them only after a
  // true result.
  if (!map) return false;
  mapId = map->halloweenMapId;
  // The list is copied, so the caller may change its own without altering the map's. Its order has
  // to stay as it is, since the completion flags are matched to it by position.
  candies = map->candies;
  return true;
}

void PlayerRunLink::halloweenMapCompleted(int mapId, const std::vector<bool>& flags) {
  if (auto* h = HalloweenManager::halloweenManager.get()) h->HalloweenMapCompleted(mapId, flags);
}

void PlayerRunLink::showHalloweenEndMenu() {
  auto* h = HalloweenManager::halloweenManager.get();
  if (h && h->halloweenGameOverMenu) h->halloweenGameOverMenu->setActive(true);
}

bool PlayerRunLink::questsShowing() {
  auto* g = gm();
  // activeInHierarchy() also takes the parents into account: a canvas switched on under a hidden
  // parent counts as closed.
  return g && g->questCanvas && g->questCanvas->activeInHierarchy();
}

void PlayerRunLink::hideMagnetIndicator() {
  auto* g = gm();
  if (g && g->magnetEffect) g->magnetEffect->setActive(false);
}

void PlayerRunLink::hidePreviewSkin() {
  auto* g = gm();
  if (g && g->effect) g->effect->setActive(false);
}

void PlayerRunLink::previewSkin(int skin) {
  if (auto* g = gm()) g->ChangeSkin(skin);
}

// ---- score ----
void PlayerRunLink::stopScore(Text* scoreLabel) {
  // A Score on the label's own object is preferred; the registered one is used when the label is
  // null or carries none. Only the started flag is cleared, so the text on the label stays.
  Score* score = scoreLabel ? scoreLabel->getComponent<Score>() : nullptr;
  if (!score) score = Score::scoreScript.get();
  if (score) score->started = false;
}

// ---- obstacle spawner ----
float PlayerRunLink::stageDistance(int stage) {
  auto* s = spawner();
  // Infinity keeps a check such as "distance run >= stage distance" false for good, so no stage
  // change is triggered without a spawner.
  if (!s) return std::numeric_limits<float>::infinity();
  // Every value other than 2 gets the stage 3 distance, so pass only 2 or 3.
  return stage == 2 ? s->stage2distance : s->stage3distance;
}

void PlayerRunLink::spawnSectionsNow() {
  if (auto* s = spawner()) s->checkPlayerPositionAndSpawnRelatively();
}

void PlayerRunLink::spawnSectionsLater() {
  if (auto* s = spawner()) s->SpawnAfterSomeTime();
}

void PlayerRunLink::obstacleRemoved() {
  // Call this once for each obstacle removed; a second call for the same one would put the count
  // out of step with the scene.
  if (auto* s = spawner()) s->obstaclesInScene -= 1;
}

// ---- creatures ----
void PlayerRunLink::startPenguinBarrage(GameObject& barrage) {
  if (auto* p = barrage.getComponent<PenguinBarrage>()) p->StartSpawning();
}

void PlayerRunLink::springSharkTrap(GameObject& trap) {
  // All the rock components on the trap are set moving, but only one TrapActivator is asked to
  // move the shark. Either kind may be absent.
  for (auto* rocks : trap.getComponents<CollisionRocksTrap>()) rocks->Move();
  if (auto* activator = trap.getComponent<TrapActivator>()) activator->MoveShark();
}

void PlayerRunLink::springTrap(GameObject& trap) {
  // The creature's components are looked for on the direct parent of the object passed in, so a
  // trap at the root of the scene does nothing.
  GameObject* parent = trap.parent();
  if (!parent) return;
  if (auto* shark = parent->getComponent<MoveSharkToPlayer>()) shark->move = true;
  if (auto* octopus = parent->getComponent<OctopusActivation>()) {
    octopus->move = true;
    // Destroying the parent also takes the trap and everything else under it. The 5 seconds leave
    // the octopus time to act first; a parent with only a shark gets no such timer here.
    Engine::current().destroy(*parent, 5.0f);
  }
}

void PlayerRunLink::followFish(GameObject& marker) {
  // The check makes repeated contacts harmless: a marker that already follows does not get a
  // second component, which would move it twice.
  if (!marker.getComponent<MoveLikePlayer>()) marker.addComponent<MoveLikePlayer>();
}

}  // namespace marevo
