// Tutorials: power-up unlocks by level, in-run freezes with a count-in on continue.
#include "run/TutorialManager.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progression/LevelingSystem.h"
#include "run/GameManager.h"
#include "run/Score.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// Runs two kinds of tutorial that freeze the game by setting the time scale to 0.
// CheckAllTutorials unlocks power-ups by level and opens a panel for each new one, which
// TutorialPowerUpUsed closes, resuming at once. The in-run methods show a panel with a camera on
// the object concerned, and ContinueGame ends them with a count-in. TutorialShowing covers both
// the panels and the count-in, and the later unlocks wait on it so that tutorials do not overlap.
constexpr int kShieldLevel = 2, kMagnetLevel = 3, kHeadStartLevel = 5;
constexpr int kHeadStartBestScore = 100;
constexpr float kCameraBack = 5;

void setActive(const Handle<GameObject>& g, bool value) {
  if (GameObject* o = g.get()) o->setActive(value);
}

// An unset handle counts as not shown.
bool shown(const Handle<GameObject>& g) { return g && g->activeSelf(); }

// Draws an element above every other canvas (its own sorting).
void raise(GameObject* g, int order) {
  if (!g) return;
  Canvas* c = g->getComponent<Canvas>();
  if (!c) c = &g->addComponent<Canvas>();
  c->setOverrideSorting(true);
  c->setSortOrder(order);
}

void setPauseInteractable(bool value) {
  if (GameManager* gm = GameManager::gameManager.get())
    if (Button* b = gm->pauseButton.get()) b->setInteractable(value);
}

// Null without a manager or an audio source, so callers test it.
AudioSource* music() {
  GameManager* gm = GameManager::gameManager.get();
  return gm ? gm->audioSource.get() : nullptr;
}

// Prefers the Score on the manager's score object and falls back to the registered instance; still
// null if neither exists.
Score* score() {
  if (GameManager* gm = GameManager::gameManager.get())
    if (GameObject* s = gm->score.get())
      if (Score* sc = s->getComponent<Score>()) return sc;
  return Score::scoreScript.get();
}

}  // namespace

void TutorialManager::awake() { registerInstance(tutorialManager, *this); }

void TutorialManager::start() {
  // Searched for only when no system has been assigned.
  if (!levelingSystem)
    if (LevelingSystem* found = Engine::current().findObjectOfType<LevelingSystem>(true)) levelingSystem = *found;
}

// The shield is handled at once, while the magnet and head start follow by delayed calls. A player
// who meets several conditions at once therefore gets the panels one after another: the shield's
// opens first and the others keep retrying until it is closed.
void TutorialManager::CheckAllTutorials() {
  const LevelingSystem* levels = levelingSystem.get();
  // Without a leveling system the level counts as 1, which is below the three unlock levels.
  level = levels ? levels->returnUserLevel(static_cast<int>(CloudVariables::XP.get())) : 1;
  countingIn = false;  // a count-in cut short by the end of the last run
  // An existing coins tutorial key also counts as proof that the player has already got past the
  // movement hint.
  if (CloudVariables::movementTutorial.get() || PrefKeys::coinsTutorial.exists()) {
    setActive(movementTutorial, false);
  } else {
    invoke("SetMovementTutorialTrue", 1, &TutorialManager::SetMovementTutorialTrue);
    invoke("SetMovementTutorialFalse", 8, &TutorialManager::SetMovementTutorialFalse);
  }
  if (level >= kShieldLevel) {
    setActive(shield, true);
    if (!CloudVariables::shieldTutorial.get()) powerUpTutorial(0);
  }
  invoke("MagnetTutorial", 0.05f, &TutorialManager::MagnetTutorial);
  invoke("HeadStartTutorial", 0.1f, &TutorialManager::HeadStartTutorial);
}

void TutorialManager::MagnetTutorial() {
  if (level < kMagnetLevel) return;
  // Met during an in-run tutorial or its count-in: it comes once that one is over.
  if (TutorialShowing()) {
    invoke("MagnetTutorial", 0.1f, &TutorialManager::MagnetTutorial);
    return;
  }
  setActive(magnet, true);
  if (!CloudVariables::magnetTutorial.get()) powerUpTutorial(1);
}

void TutorialManager::HeadStartTutorial() {
  // Tested before the unlock conditions, so the button is neither shown nor hidden while another
  // tutorial is up.
  if (TutorialShowing()) {
    invoke("HeadStartTutorial", 0.1f, &TutorialManager::HeadStartTutorial);
    return;
  }
  const GameManager* gm = GameManager::gameManager.get();
  const bool campaign = gm && gm->playingCampaign;
  // All three are needed: level 5, a best score of at least 100 and an endless run. Level 6 with a
  // best of 99 is still locked.
  const bool unlocked = level >= kHeadStartLevel && CloudVariables::HighScore.get() >= kHeadStartBestScore && !campaign;
  // Set in both directions, so a button left visible by an earlier endless run disappears in a
  // campaign run.
  setActive(headstart, unlocked);
  if (unlocked && !CloudVariables::headStartTutorial.get()) powerUpTutorial(2);
}

// Takes 0 for the shield and 1 for the magnet; other values mean the head start. The game stays
// frozen until TutorialPowerUpUsed is called with the same number.
void TutorialManager::powerUpTutorial(int powerup) {
  const Handle<GameObject>* panel = nullptr;
  GameObject* button = nullptr;
  UtilsSingleton* utils = UtilsSingleton::utils.get();
  switch (powerup) {
    case 0:
      CloudVariables::shieldTutorial.set(true);
      panel = &shieldTutorial;
      button = shield.get();
      break;
    case 1:
      CloudVariables::magnetTutorial.set(true);
      panel = &magnetTutorial;
      button = magnet.get();
      break;
    default:
      CloudVariables::headStartTutorial.set(true);
      panel = &headStartTutorial;
      button = headstart.get();
      break;
  }
  // The seen flag is saved before the unit is given, so the tutorial does not come again and its
  // gift is not repeated.
  CloudVariables::Save();
  setPauseInteractable(false);
  if (utils) {
    if (powerup == 0) utils->AddShieldReward(1);
    if (powerup == 1) utils->AddMagnetsReward(1);
    if (powerup == 2) utils->AddHeadstartReward(1);
  } else {
    spdlog::warn("[tutorial] no UtilsSingleton: the free power-up of this tutorial could not be given");
  }
  // Panel and button each get their own sorting order, so the button can be placed independently
  // of the panel that covers the screen.
  raise(panel->get(), static_cast<int>(kTutorialPanelOrder));
  raise(button, static_cast<int>(kTutorialButtonOrder));
  setActive(*panel, true);
  // Steering stays off until TutorialPowerUpUsed calls resetSensibility.
  if (PlayerController* pc = PlayerController::playerController.get()) pc->sensibility = 0;
  if (AudioSource* m = music()) m->pause();
  Time::setTimeScale(0);
  if (PlayerController* pc = PlayerController::playerController.get()) pc->KillMovementRelated();
}

// Undoes the freeze of powerUpTutorial; numbers other than 0, 1 and 2 are ignored.
void TutorialManager::TutorialPowerUpUsed(int powerup) {
  const Handle<GameObject>* panel = powerup == 0   ? &shieldTutorial
                                    : powerup == 1 ? &magnetTutorial
                                    : powerup == 2 ? &headStartTutorial
                                                   : nullptr;
  if (!panel) return;
  PlayerController* pc = PlayerController::playerController.get();
  // Tested before the panel is hidden, because the music is resumed only if this panel was really
  // open.
  if (shown(*panel))
    if (AudioSource* m = music()) m->unpause();
  setActive(*panel, false);
  if (pc) pc->resetSensibility();
  if (TutorialShowing()) return;  // the panel still open resumes the run when it closes
  // A head start in progress keeps the time scale it has.
  if (!pc || !pc->IsHeadstarting) Time::setTimeScale(1);
  setPauseInteractable(true);
}

void TutorialManager::CoinsTutorial(Transform& t) { showInRunTutorial(coinsTutorial, t); }
void TutorialManager::ChestTutorial(Transform& t) { showInRunTutorial(chestTutorial, t); }
void TutorialManager::SharkTutorial(Transform& t) { showInRunTutorial(sharkTutorial, t); }
void TutorialManager::OctopusTutorial(Transform& t) { showInRunTutorial(octopusTutorial, t); }
void TutorialManager::SkinTutorial(Transform& t) { showInRunTutorial(skinTutorial, t); }

// Freezes the run around one object. Unlike a power-up panel, it hides the game's canvas and turns
// on a camera, both of which ContinueGame reverses.
void TutorialManager::showInRunTutorial(const Handle<GameObject>& panel, Transform& t) {
  if (panel) spdlog::debug("[tutorial] {} on frame {}", panel->name(), Time::frameCount());
  GameManager* gm = GameManager::gameManager.get();
  if (AudioSource* m = music()) m->pause();
  if (gm) setActive(gm->gameUICanvas, false);
  if (VirtualCamera* cam = tutorialCamera.get()) {
    const Vec3 at = t.position();
    // The camera stands 5 units back along z: an object at z 40 is viewed from z 35.
    cam->transform().setPosition({at.x, at.y, at.z - kCameraBack});
    cam->transform().lookAt(at);
  }
  Time::setTimeScale(0);
  setActive(panel, true);
  if (VirtualCamera* cam = tutorialCamera.get()) {
    cam->gameObject().setActive(true);
    cam->setEnabled(true);
  }
  // Stops the score's physics steps from counting until the count-in sets it again.
  if (Score* s = score()) s->started = false;
}

void TutorialManager::ContinueGame() {
  GameManager* gm = GameManager::gameManager.get();
  if (gm) setActive(gm->gameUICanvas, true);
  struct Step {
    const Handle<GameObject>* panel;
    IntPref key;
    bool GameManager::*flag;
  };
  // Ties each panel to its stored key and to the manager's flag, so closing a panel marks that
  // tutorial as seen both for later sessions and for this run.
  const Step steps[] = {{&coinsTutorial, PrefKeys::coinsTutorial, &GameManager::coinsTutorial},
                        {&chestTutorial, PrefKeys::chestTutorial, &GameManager::chestTutorial},
                        {&sharkTutorial, PrefKeys::sharkTutorial, &GameManager::sharkTutorial},
                        {&octopusTutorial, PrefKeys::octopusTutorial, &GameManager::octopusTutorial},
                        {&skinTutorial, PrefKeys::skinTutorial, &GameManager::skinTutorial}};
  for (const Step& s : steps) {
    // Only panels actually open are marked as seen.
    if (!shown(*s.panel)) continue;
    setActive(*s.panel, false);
    s.key.set(1);
    if (gm) gm->*s.flag = true;
  }
  setPauseInteractable(false);
  if (VirtualCamera* cam = tutorialCamera.get()) cam->setEnabled(false);
  // Set before the routine starts: the panel is already hidden, and without this TutorialShowing
  // would turn false and let a waiting unlock in.
  countingIn = true;
  startRoutine(continueRoutine());
}

// Waits in real time because the game's clock still stands at 0. Two seconds pass frozen, then
// time and music speed up together over two more, so countingIn holds for about four seconds.
Routine TutorialManager::continueRoutine() {
  co_await WaitForSecondsRealtime{1};
  if (PlayerController* pc = PlayerController::playerController.get()) pc->KillMovementRelated();
  setPauseInteractable(false);
  co_await WaitForSecondsRealtime{1};
  Tweens::timeScale(1, 2);
  if (AudioSource* m = music()) {
    m->setPitch(0);
    Tweens::to(
        *m, [m] { return m->pitch(); }, [m](float v) { m->setPitch(v); }, 1.0f, 2)
        .setRealTime();
    m->unpause();
    // Covers a source that was stopped rather than paused, which unpausing does not start.
    if (!m->isPlaying()) m->play();
  }
  if (Score* s = score()) s->started = true;
  invoke("SetInteractablePauseButton", 1, &TutorialManager::SetInteractablePauseButton);
  co_await WaitForSecondsRealtime{2};
  countingIn = false;
}

// Covers the eight panels here and the manager's basicTutorial. The movement hint is left out, so
// it does not hold back the unlocks.
bool TutorialManager::panelShown() const {
  for (const Handle<GameObject>* p : {&coinsTutorial, &chestTutorial, &sharkTutorial, &octopusTutorial, &skinTutorial,
                                      &shieldTutorial, &magnetTutorial, &headStartTutorial})
    if (shown(*p)) return true;
  const GameManager* gm = GameManager::gameManager.get();
  return gm && shown(gm->basicTutorial);
}

bool TutorialManager::TutorialShowing() const { return countingIn || panelShown(); }

// Moves the element under the blocker. With no blocker assigned it keeps its parent.
void TutorialManager::BlockEverything(GameObject& objectToChange) {
  setActive(blockEverything, true);
  if (GameObject* b = blockEverything.get()) objectToChange.setParent(b, true);
}

void TutorialManager::SetEverythingNormal(GameObject& objectToChange) {
  setActive(blockEverything, false);
  objectToChange.setParent(previousParent.get(), true);
}

void TutorialManager::SetMovementTutorialTrue() { setActive(movementTutorial, true); }
void TutorialManager::SetMovementTutorialFalse() { setActive(movementTutorial, false); }
void TutorialManager::SetInteractablePauseButton() { setPauseInteractable(true); }

}  // namespace marevo
