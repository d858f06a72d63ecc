// The run lifecycle and the stage atmosphere. Other parts reach the manager through gameManager.
#include "run/GameManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelingSystem.h"
#include "run/CampaignManager.h"
#include "run/event/HalloweenManager.h"
#include "run/CurveController.h"
#include "run/GameTrailer.h"
#include "run/GlobalHelpers.h"
#include "run/PlayTextAnimation.h"
#include "run/ReviveConst.h"
#include "run/Score.h"
#include "run/StageTable.h"
#include "run/TutorialManager.h"
#include "services/AdsManager.h"
#include "services/AchievementReports.h"
#include "platform/services/Analytics.h"
#include "platform/services/SystemBrowser.h"

#include "store/FishButton.h"
#include "store/RotatePlayerSkins.h"
#include "store/SetSkins.h"
#include "store/TrailExtraPiece.h"
#include "world/flocks/FishGenerator.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {

namespace {

// Takes the game from the menu into a run and back. loadGame, loadGameCampaign and
// loadGameHalloween set the mode flags and hand over to beginRun, which clears the last run's
// state and tweens the fish up from speed 0. The stage methods then change speed, banner and
// colours, continueGame rewinds after a death, and mainMenu puts everything back. Delayed steps
// are invokes by name, so a bare cancelInvoke drops all that are pending. Colour tweens are kept
// in lists, so that they can be stopped, paused and resumed together.
constexpr const char* kStageLabels[] = {"Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5"};
// Indexed by stage - 1, so stageChange(3) reads 1.6. From stage 2 on the values match the
// run-start table below, which keeps a campaign run and an endless run at the same swim for the
// same stage.
constexpr float kSkinAnimatorSpeeds[] = {1.0f, 1.4f, 1.6f, 1.8f, 2.0f};
// The fish's swim at the start of a run, by (campaign) stage.
constexpr float kRunStartAnimatorSpeeds[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f};
// The campaign strip: buttons stand this far apart; the selected one is centred.
constexpr float kStripStep = 135;
// The selected button grows from the first scale to the second. A button whose x scale is 0 is
// left out of the reset to normal, so it stays hidden.
constexpr float kButtonNormal = 0.5f;
constexpr float kButtonSelected = 0.72f;
constexpr const char* kWaterColor = "_RefrColor";
constexpr const char* kCampaignLabel = "Campaign";
constexpr const char* kEventLabel = "Halloween";
// The event map's index is added to this: map 0 swims at 8 and map 3 at 11.
constexpr float kEventBaseSpeed = 8;

void setActive(const Handle<GameObject>& g, bool value) {
  if (GameObject* o = g.get()) o->setActive(value);
}

void setText(const Handle<Text>& t, const std::string& value) {
  if (Text* label = t.get()) label->setText(value);
}

// The spawner set on the manager wins; the registered one is used when none is set.
ObstacleSpawner* spawnerOf(const Handle<ObstacleSpawner>& own) {
  return own ? own.get() : ObstacleSpawner::obstacleSpawner.get();
}

// Looks on the given object first, then falls back to the registered score, so an object without a
// Score component still leads to one.
Score* scoreOf(const Handle<GameObject>& scoreObject) {
  if (GameObject* g = scoreObject.get())
    if (Score* s = g->getComponent<Score>()) return s;
  return Score::scoreScript.get();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GameManager::awake() {
  // When the registration is refused, nothing below runs, so that instance neither reads the
  // tutorial flags nor changes the touch setting.
  if (!registerInstance(gameManager, *this)) return;
  // The flags are copied into members here. The trailer later sets the members alone, which leaves
  // the stored keys as they were.
  coinsTutorial = PrefKeys::coinsTutorial.get() == 1;
  chestTutorial = PrefKeys::chestTutorial.get() == 1;
  sharkTutorial = PrefKeys::sharkTutorial.get() == 1;
  octopusTutorial = PrefKeys::octopusTutorial.get() == 1;
  skinTutorial = PrefKeys::skinTutorial.get() == 1;
  // Menus take one finger; beginRun turns multi-touch on for the run.
  Input::setMultiTouchEnabled(false);
}

void GameManager::start() {
  // The magnet icon's colour is remembered before any run starts, because it is what the magnet,
  // xp, head start and shield icons are all painted back to.
  if (Image* m = magnet.get()) initialColor = m->color();
  // The key's existence decides, not its value. SetTermsOfServicePrivacy writes it, and until then
  // the menu stays hidden behind the terms.
  if (!PrefKeys::termsNConditions2.exists()) {
    setActive(menuUICanvas, false);
    setActive(privacyPolicyTermsOfService, true);
  } else {
    setActive(menuUICanvas, true);
  }
  // carouselSkin and ChangeSkin place their fish at this position, so it is read before any skin
  // can be browsed.
  if (GameObject* parentObject = Engine::current().findWithTag("PlayerParent"))
    originalPos = parentObject->transform().position();
  placeChosenSkin();
  placeChosenTrail();
  if (Slider* s = sensibilitySlider.get()) s->setValue(PrefKeys::sensibility.get());
  i = PrefKeys::skin.get();
  applyStage1LookNow();
}

void GameManager::update() {
  if (developerMode) {
    if (Input::getKeyDown(KeyCode::S)) Time::setTimeScale(6);
    if (Input::getKeyDown(KeyCode::A)) Time::setTimeScale(1);
    // The carousel, for looking at every skin in the tunnel.
    if (menuUICanvas && menuUICanvas->activeInHierarchy()) {
      if (Input::getKeyDown(KeyCode::N)) rightSkin();
      if (Input::getKeyDown(KeyCode::B)) leftSkin();
    }
    developerColourKeys();
  }
  if (Input::touchCount() > 0) {
    const Touch first = Input::getTouch(0);
    // Reacting to the Began phase alone gives one burst per touch instead of restarting the effect
    // in every frame the finger stays down.
    if (first.phase == TouchPhase::Began) {
      if (GameObject* bubbles = bubblesClick.get()) {
        bubbles->transform().setLocalPosition(Vec3(first.position, 0));
        if (auto* fx = bubbles->getComponent<ParticleEffect>()) fx->play();
      }
    }
  }
}

// 1 to 5 show a stage's colours (and, with no sections being placed, change the stage), 6 the
// event's colours, 7 stage 5 without its light change.
void GameManager::developerColourKeys() {
  static constexpr std::pair<KeyCode, void (GameManager::*)()> kKeys[] = {
      {KeyCode::Digit1, &GameManager::debugStage1Colors},  {KeyCode::Digit2, &GameManager::debugStage2Colors},
      {KeyCode::Digit3, &GameManager::debugStage3Colors},  {KeyCode::Digit4, &GameManager::debugStage4Colors},
      {KeyCode::Digit5, &GameManager::debugStage5Colors},  {KeyCode::Digit6, &GameManager::debugHalloweenColors},
      {KeyCode::Digit7, &GameManager::debugStage5WithoutLights},
  };
  for (const auto& [key, action] : kKeys)
    if (Input::getKeyDown(key)) (this->*action)();
}

// Losing focus during a run pauses it by clicking the pause button, so whatever is bound to that
// button happens as if the player had pressed it. Gaining focus does nothing, and the run stays
// paused.
void GameManager::onApplicationFocus(bool focused) {
  if (focused) return;
  GameObject* game = gameUICanvas.get();
  if (!game || !game->activeInHierarchy()) return;
  // A not-enough popup already holds the run paused, so a second pause must not be opened over it.
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) {
    for (const auto* popup : {&u->notEnoughHeadstarts, &u->notEnoughMagnets, &u->notEnoughShields})
      if (popup->get() && (*popup)->activeInHierarchy()) return;
  }
  Button* pause = pauseButton.get();
  // The button is off during a head start and while the basic tutorial is open. Clicking it then
  // would open the pause screen over a state that manages the time scale itself.
  if (!pause || !pause->interactable()) return;
  pause->invokeClick();
}

// Spreads the table into the per-stage fields. Each pointer array lists the five stages in order,
// so entry n fills the fields of stage n + 1. The table must hold exactly five stages: fewer
// breaks the speed reads, more runs past the arrays.
void GameManager::applyStages(const StageTable& table) {
  auto& s = table.stages;
  stage1MovementSpeed = s[0].speed;
  stage2MovementSpeed = s[1].speed;
  stage3MovementSpeed = s[2].speed;
  stage4MovementSpeed = s[3].speed;
  stage5MovementSpeed = s[4].speed;
  Color* background[] = {&stage1BackgroundColor, &stage2BackgroundColor, &stage3BackgroundColor, &stage4BackgroundColor,
                         &stage5BackgroundColor};
  Color* water[] = {&waterColorStage1, &waterColorStage2, &waterColorStage3, &waterColorStage4, &waterColorStage5};
  Color* light[] = {&directionalColorStage1, &directionalColorStage2, &directionalColorStage3, &directionalColorStage4,
                    &directionalColorStage5};
  Color* fog[] = {&fogColorStage1, &fogColorStage2, &fogColorStage3, &fogColorStage4, &fogColorStage5};
  Color* ambient[] = {&ambientColorStage1, &ambientColorStage2, &ambientColorStage3, &ambientColorStage4,
                      &ambientColorStage5};
  Color* text[] = {&stage1TextColor, &stage2TextColor, &stage3TextColor, &stage4TextColor, &stage5TextColor};
  for (size_t n = 0; n < s.size(); ++n) {
    *background[n] = s[n].background;
    *water[n] = s[n].water;
    *light[n] = s[n].light;
    *fog[n] = s[n].fog;
    *ambient[n] = s[n].ambient;
    *text[n] = s[n].text;
  }
}

// Gathers one stage's fields in the order background, water, directional, fog, ambient, text. The
// values are given by position, so a change in the order of Look's members must be made here too.
// Numbers outside 1 to 4 give stage 5.
GameManager::Look GameManager::stageLook(int stage) const {
  switch (stage) {
    case 1:
      return {stage1BackgroundColor, waterColorStage1,   directionalColorStage1,
              fogColorStage1,        ambientColorStage1, stage1TextColor};
    case 2:
      return {stage2BackgroundColor, waterColorStage2,   directionalColorStage2,
              fogColorStage2,        ambientColorStage2, stage2TextColor};
    case 3:
      return {stage3BackgroundColor, waterColorStage3,   directionalColorStage3,
              fogColorStage3,        ambientColorStage3, stage3TextColor};
    case 4:
      return {stage4BackgroundColor, waterColorStage4,   directionalColorStage4,
              fogColorStage4,        ambientColorStage4, stage4TextColor};
    default:
      return {stage5BackgroundColor, waterColorStage5,   directionalColorStage5,
              fogColorStage5,        ambientColorStage5, stage5TextColor};
  }
}

// As in stageLook, a number outside 1 to 4 gives the stage 5 value.
float GameManager::stageSpeed(int stage) const {
  switch (stage) {
    case 1:
      return stage1MovementSpeed;
    case 2:
      return stage2MovementSpeed;
    case 3:
      return stage3MovementSpeed;
    case 4:
      return stage4MovementSpeed;
    default:
      return stage5MovementSpeed;
  }
}

// ---------------------------------------------------------------- starting an endless run

void GameManager::setSkinAnimatorSpeed(float speed) {
  if (Animator* a = animator.get()) a->setSpeed(speed);
  // The speed is recorded even when no animator is set.
  currentAnimatorSpeed = speed;
}

// Moves the fish from its present speed to end. The earlier tween is killed first, since two
// tweens writing movementSpeed would fight over it. The player is the tween's target, so
// Tweens::kill on the player stops it as well.
void GameManager::setPlayerSpeedTween(float end, float duration) {
  PlayerController* p = pC.get();
  if (!p) return;
  playerSpeedTween.kill();
  playerSpeedTween = Tweens::to(
      *p, [p] { return p->movementSpeed; }, [p](float v) { p->movementSpeed = v; }, end, duration);
}

void GameManager::showStageBanner(const char* label, const Color& color) {
  Text* banner = stages.get();
  if (!banner) return;
  // A campaign run switches the banner object off, so it has to be switched on again before the
  // text and the fade can show.
  banner->gameObject().setActive(true);
  banner->setText(label);
  // The colour first: the fade then starts from alpha 0 without a frame of the full colour.
  banner->setColor(color);
  if (auto* fade = banner->gameObject().getComponent<PlayTextAnimation>()) fade->startFading();
}

void GameManager::loadGame() {
  PlayerController* p = pC.get();
  if (!p) {
    spdlog::warn("[run] loadGame needs the player controller (pC); the run was not started");
    return;
  }
  if (Text* gems = p->GemText.get()) gems->gameObject().setActive(false);
  // -1 stands for no campaign map. The flags below must be set before beginRun, which reads the
  // mode from them.
  currentCampaignMap = -1;
  setActive(scoreIndicators, true);
  playingHalloweenEvent = false;
  playingCampaign = false;
  beginRun(*p);
}

void GameManager::loadGameCampaign() {
  PlayerController* p = pC.get();
  if (!p) {
    spdlog::warn("[run] loadGameCampaign needs the player controller (pC); the run was not started");
    return;
  }
  // Drops a MapSelected still waiting from the map menu. If it fired during the run, it would lay
  // the map again and switch to the campaign camera. This has to come before beginRun, which
  // schedules invokes of its own.
  cancelInvoke();
  if (GameObject* blocker = farPlaneBlockerGO.get()) {
    // The blocker's own timers and its running move are stopped first, so that neither can pull it
    // away after the next call sends it to its normal place.
    if (auto* mover = blocker->getComponent<MoveAtPlayerRate>()) mover->cancelInvoke();
    Tweens::kill(&blocker->transform());
  }
  SetCameraFarPlaneBlockerNormal();
  // The map shown in the menu stays; another one is laid in its place.
  ObstacleSpawner* spawner = spawnerOf(oS);
  if (spawner) {
    // Map objects are named from 1 while campaignMapInt counts from 0, so index 4 matches a map
    // numbered 5. A match is reused, which keeps a restart from laying the same map twice.
    GameObject* shown = spawner->spawnedCampaignMap.get();
    if (!shown || CampaignManager::mapNumberOf(shown->name()) != campaignMapInt + 1) spawner->SpawnCampaign(campaignMapInt);
  }
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(true);
  if (VirtualCamera* cam = campaignCam.get()) cam->setEnabled(false);
  setActive(campaignMenu, false);
  setActive(scoreIndicators, true);
  KillAllColorTweens();
  playingHalloweenEvent = false;
  playingCampaign = true;
  // campaignMapInt follows the menu's selection, while currentCampaignMap holds the map being
  // played. RestartGame goes by the second.
  currentCampaignMap = campaignMapInt;
  if (CampaignManager* cm = CampaignManager::campaignManager.get()) cm->lastRunCompleted = false;
  setActive(currentSkin, true);
  if (Text* gems = p->GemText.get()) {
    gems->setText("0");
    gems->gameObject().setActive(false);
  }
  beginRun(*p);
}

// Starts an event run on the given map. The number is stored before beginRun, which derives the
// speed from it, and RestartGameHalloween uses it again to start the same map.
void GameManager::loadGameHalloween(int halloweenMapInt) {
  PlayerController* p = pC.get();
  if (!p) {
    spdlog::warn("[run] loadGameHalloween needs the player controller (pC); the run was not started");
    return;
  }
  currentCampaignMap = -1;
  setActive(scoreIndicators, false);
  KillAllColorTweens();
  currentHalloweenMap = halloweenMapInt;
  playingCampaign = false;
  playingHalloweenEvent = true;
  if (ObstacleSpawner* spawner = spawnerOf(oS)) spawner->SpawnHalloween(halloweenMapInt);
  if (Text* gems = p->GemText.get()) gems->gameObject().setActive(false);
  beginRun(*p);
}

void GameManager::RestartGameHalloween() {
  resetFlocks();
  loadGameHalloween(currentHalloweenMap);
}

// The steps every start shares; the mode flags are set before.
void GameManager::beginRun(PlayerController& pc) {
  PlayerController* p = &pc;
  const bool campaign = playingCampaign;
  const bool event = playingHalloweenEvent;
  const int map = currentHalloweenMap;
  // A map number outside the range still starts the run's screen and music, but no speed tween, so
  // the fish stays at speed 0.
  const bool eventMap = event && map >= 0 && map < HalloweenManager::kMaps;
  HalloweenManager* halloween = HalloweenManager::halloweenManager.get();
  // Endless and event runs start at stage 1. A campaign run takes its stage from the map, and that
  // stage picks both the swim animation and the target speed.
  const int stage = campaign ? Score::campaignStageOf(currentCampaignMap) : 1;

  setActive(gameUICanvas, false);
  if (TutorialManager* tm = TutorialManager::tutorialManager.get()) tm->cancelInvoke();
  p->resetSensibility();
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->gotASkin = false;

  if (!event) setSkinAnimatorSpeed(kRunStartAnimatorSpeeds[stage - 1]);
  // The event counts candies, not points.
  if (Text* scoreLabel = p->ScoreText.get()) scoreLabel->gameObject().setActive(!event);
  if (event) {
    setText(gameOverStage, kEventLabel);
    if (GameObject* g = gameOverStage.get() ? &gameOverStage->gameObject() : nullptr) g->setActive(true);
    showStageBanner(kEventLabel, halloween ? halloween->halloweenTextColor : stage1TextColor);
  } else if (campaign) {
    // The banner names the mode; nothing shows it in a campaign run.
    setText(gameOverStage, kCampaignLabel);
    setText(stages, kCampaignLabel);
    if (Text* banner = stages.get()) banner->gameObject().setActive(false);
    if (GameObject* g = gameOverStage.get() ? &gameOverStage->gameObject() : nullptr) g->setActive(false);
  } else {
    setText(gameOverStage, kStageLabels[0]);
    if (GameObject* g = gameOverStage.get() ? &gameOverStage->gameObject() : nullptr) g->setActive(true);
    showStageBanner(kStageLabels[0], stage1TextColor);
  }
  setText(p->CoinText, "0");
  if (CurveController* curve = cC.get()) curve->mainMenu = false;
  gamesPlayedWithoutAd += 1;
  showTrailSpecialPart(true);

  // Both kills come before movementSpeed is set to 0 below; a tween left from the last run would
  // write its own speed over it. The first stops the tracked tween, the second any other tween
  // that targets the player.
  playerSpeedTween.kill();
  Tweens::kill(p);
  if (GameObject* revive = p->reviveCanvas.get()) revive->setActive(false);
  if (GameObject* over = p->gameoverUICanvas.get()) over->setActive(false);
  if (campaign) {
    if (GameObject* over = p->gameoverUICanvasCampaign.get()) over->setActive(false);
    if (GameObject* over = p->gameOverUICanvasNoSkinCampaign.get()) over->setActive(false);
  }
  setActive(magnetEffect, false);
  setActive(shieldObject, false);
  // Off and then on, so the bubbles get a fresh enable even if they were still active from the
  // last run.
  setActive(diveBubbles, false);
  setActive(diveBubbles, true);
  setActive(startingPowerups, !event);
  Input::setMultiTouchEnabled(true);
  // A single check 10 s into the run. DisablePowerups hides the panel then only if the score is
  // already above 20.
  if (!event) invoke("DisablePowerups", 10, &GameManager::DisablePowerups);

  p->movementSpeed = 0;
  setText(p->ScoreText, "0");
  // An event run sets its own started flag and never schedules StartPlay, so neither the stage 1
  // drift nor the point score starts in it.
  if (event) {
    // Faster with each map; no map, no swim.
    if (eventMap) setPlayerSpeedTween(kEventBaseSpeed + static_cast<float>(map), 3);
    p->halloweenStarted = true;
  } else {
    // From 0 to full speed in 3 s. A campaign map in stage 3, for example, heads for
    // stage3MovementSpeed from the start.
    setPlayerSpeedTween(campaign ? stageSpeed(stage) : stage1MovementSpeed, 3);
    // Points begin to count 1.3 s in, while the fish is still gaining speed.
    invoke("StartPlay", 1.3f, &GameManager::StartPlay);
  }
  if (Button* pause = pauseButton.get()) pause->setInteractable(true);
  AdsManager::Instance().HideBanner();
  if (LevelingSystem* ls = levelingSystem.get()) ls->setUserLevel();

  // The animator is looked up again, inactive children included, because the skin may have been
  // replaced since the last run.
  if (currentSkin) {
    if (auto* a = currentSkin->getComponentInChildren<Animator>(true)) animator = Handle<Animator>(a);
  }
  // Unscaled time keeps the fish swimming while a tutorial or the count-in holds the time scale at
  // 0.
  if (Animator* a = animator.get()) a->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
  // Endless runs drop back to speed 1 here and event map 2 gets 1.2. A campaign run matches
  // neither branch and keeps the stage speed set near the top.
  if (eventMap)
    setSkinAnimatorSpeed(1 + 0.1f * static_cast<float>(map));
  else if (!campaign && !event)
    setSkinAnimatorSpeed(1);

  // Rewinds the clip that is loaded now; the song chosen below replaces it a moment later.
  if (AudioSource* music = audioSource.get()) {
    if (music->clip()) music->setTime(0);
  }
  // Event music falls back to the normal run song when the event has none. A campaign run picks
  // its song and starting point by map.
  if (event)
    changeSong(halloween && halloween->halloweenMusic ? halloween->halloweenMusic : playMusic);
  else if (campaign)
    CampaignMusicCheck();
  else
    changeSong(playMusic);
  Analytics::levelStart(event      ? std::string("halloween")
                        : campaign ? "campaign" + std::to_string(currentCampaignMap)
                                   : std::string("infinite"));

  revived = false;
  // A rewind cut short by the menu leaves no signal behind for the next run.
  ReviveConst::revive = ReviveConst::kIdle;
  // A head start or a revive may have left a time scale tween running, and it would override the
  // time scale of 1 set further down.
  timeScaleTween_.kill();
  if (CurveController* curve = cC.get()) {
    // The reset cancels pending bends and straightens the world; SetCurve then starts a new chain
    // whose first bend comes 7 s later.
    curve->resetToInitialState();
    curve->SetCurve();
  }
  p->IsHeadstarting = false;
  p->died = false;

  // The best-score marker belongs to endless runs, so one left from an earlier run is removed for
  // the other modes.
  if (campaign || event) {
    if (GameObject* old = maxScore.get()) Engine::current().destroy(*old);
  } else {
    placeBestScoreMarker();
  }
  // A run is never watched through the store's camera, whatever screen came before.
  if (VirtualCamera* cam = skinsCineCamera.get()) cam->gameObject().setActive(false);
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(true);

  setActive(menuUICanvas, false);
  setActive(gameUICanvas, true);
  p->started = true;
  // This has to stay ahead of the tutorials below: the basic tutorial sets the time scale to 0,
  // and a later reset to 1 would let the run move behind its panel.
  Time::setTimeScale(1);
  if (Text* play = Play.get()) {
    if (auto* fade = play->gameObject().getComponent<PlayTextAnimation>()) fade->startFading();
  }

  if (!campaign)
    for (const auto* icon : {&magnet, &xp, &headStart})
      if (Image* img = icon->get()) img->setColor(initialColor);
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->ResetPowerUpsToUnused();

  // The power-up tutorials point at the starting power-ups, which an event run does not show.
  if (TutorialManager* tm = TutorialManager::tutorialManager.get(); tm && !event) tm->CheckAllTutorials();

  // Either mark, the cloud flag or the local key, is enough to skip the tutorial. While it shows,
  // time stands still and pausing is off; BasicTutorialDone lifts both.
  if (!CloudVariables::movementTutorial.get() && PrefKeys::basicTutorial.get() != 1) {
    setActive(basicTutorial, true);
    Time::setTimeScale(0);
    if (Button* pause = pauseButton.get()) pause->setInteractable(false);
  }
  if (campaign) {
    // Blends to the map's stage colours in 2 s. StartPlay leaves the light alone in a campaign
    // run, so this look stays.
    CheckCampaignEnvironment();
    if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->ResetPowerUpsToUnused();
  }
  if (event && halloween) halloween->HalloweenColors();
}

// Starts a filmed run with its own sequence instead of beginRun: no mode flags are set, no
// tutorials are checked, and the fish gets full stage 1 speed at once instead of a 3 s tween. Both
// the player and the trailer object are needed, so nothing changes unless both are there.
void GameManager::loadGameTrailer() {
  PlayerController* p = pC.get();
  GameTrailer* trailer = GameTrailer::gameTrailer.get();
  if (!p || !trailer) {
    spdlog::warn("[run] the trailer needs the player controller and the trailer's objects; not started");
    return;
  }
  // 1. The run's state, as a run starts.
  setActive(trailer->trailerText, true);
  if (TutorialManager* tm = TutorialManager::tutorialManager.get()) tm->cancelInvoke();
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->gotASkin = false;
  setSkinAnimatorSpeed(1.2f);
  setText(gameOverStage, kStageLabels[0]);
  showStageBanner(kStageLabels[0], stage1TextColor);
  setText(p->CoinText, "0");
  gamesPlayedWithoutAd += 1;
  playerSpeedTween.kill();
  Tweens::kill(p);
  if (GameObject* revive = p->reviveCanvas.get()) revive->setActive(false);
  if (GameObject* over = p->gameoverUICanvas.get()) over->setActive(false);
  setActive(magnetEffect, false);
  setActive(shieldObject, false);
  setActive(startingPowerups, true);
  Input::setMultiTouchEnabled(true);
  invoke("DisablePowerups", 10, &GameManager::DisablePowerups);
  p->movementSpeed = 0;
  setText(p->ScoreText, "0");
  if (Button* pause = pauseButton.get()) pause->setInteractable(true);
  AdsManager::Instance().HideBanner();
  if (LevelingSystem* ls = levelingSystem.get()) ls->setUserLevel();
  // 2. Music, the stage-1 look, the bend and the marker.
  setSkinAnimatorSpeed(1);
  changeSong(playMusic);
  Analytics::levelStart("infinite");
  // The look's members go to changeLights in that method's order, with water first and fog last,
  // which differs from their order in Look.
  const Look one = stageLook(1);
  changeLights(one.water, one.background, one.directional, one.ambient, one.fog);
  revived = false;
  if (CurveController* curve = cC.get()) {
    curve->resetToInitialState();
    curve->SetCurve();
  }
  p->IsHeadstarting = false;
  p->died = false;
  p->isTrailer = true;  // the fish swims through everything while filming
  placeBestScoreMarker();
  // 3. The run's screen without the player's own fish.
  if (VirtualCamera* cam = skinsCineCamera.get()) cam->gameObject().setActive(false);
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(true);
  setActive(menuUICanvas, false);
  setActive(gameUICanvas, true);
  p->started = true;
  // Hidden after the run screen is up; SetPlayerSkinReadyToPlay or a newly placed skin brings a
  // fish back.
  setActive(currentSkin, false);
  Time::setTimeScale(1);
  if (Text* play = Play.get()) {
    if (auto* fade = play->gameObject().getComponent<PlayTextAnimation>()) fade->startFading();
  }
  for (const auto* icon : {&magnet, &xp, &headStart})
    if (Image* img = icon->get()) img->setColor(initialColor);
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->ResetPowerUpsToUnused();
  // No tutorials: their panels would freeze the film. Marked seen for this session only.
  coinsTutorial = chestTutorial = sharkTutorial = octopusTutorial = skinTutorial = true;
  // 4. to 6. The formation takes over.
  p->movementSpeed = stage1MovementSpeed;
  trailer->begin();
}

// Puts the marker at the z kept from the best run, centred in x and y: a stored 850 gives (0, 0,
// 850). With no stored value there is no marker. The old marker is destroyed only once a template
// is known to exist, so a missing template leaves it standing.
void GameManager::placeBestScoreMarker() {
  if (!PrefKeys::maxScoreIndicator.exists()) return;
  GameObject* tpl = maxScoreIndicator.get();
  if (!tpl) {
    spdlog::warn("[run] no best-score marker template (maxScoreIndicator); no marker placed");
    return;
  }
  if (GameObject* old = maxScore.get()) Engine::current().destroy(*old);
  const float z = PrefKeys::maxScoreIndicator.get();
  maxScore = Engine::current().instantiate(*tpl, Vec3(0, 0, z), tpl->transform().rotation());
}

void GameManager::BasicTutorialDone() {
  setActive(basicTutorial, false);
  // Stored at once, so the next beginRun no longer opens the tutorial.
  PrefKeys::basicTutorial.set(1);
  // A power-up tutorial opened with it keeps the run frozen until its own button.
  if (TutorialManager* tm = TutorialManager::tutorialManager.get(); tm && tm->TutorialShowing()) return;
  Time::setTimeScale(1);
  if (Button* pause = pauseButton.get()) pause->setInteractable(true);
}

// Runs 1.3 s into an endless or campaign run. In an endless run it snaps the colours to stage 1
// and starts the slow blend toward stage 2; a campaign map keeps the look it was given. Score
// counting starts in both.
void GameManager::StartPlay() {
  if (!playingCampaign) {
    ResetLight();
    Stage1();
  }
  if (Score* s = scoreOf(score)) s->started = true;
}

// Starts the same mode again. The event is checked first, since it has its own map number. For a
// campaign map, SelectMapFromGameOver lays a fresh copy and makes it the selected one, so
// loadGameCampaign then finds the right map in place and does not lay another.
void GameManager::RestartGame() {
  if (playingHalloweenEvent) {
    RestartGameHalloween();
    return;
  }
  resetFlocks();
  if (!playingCampaign) {
    loadGame();
    return;
  }
  SelectMapFromGameOver(currentCampaignMap);
  loadGameCampaign();
}

// ---------------------------------------------------------------- the campaign map menu

namespace {

// Index 0 is the button of map 1. An index outside the strip, or no strip at all, gives null, so
// callers can pass campaignMapInt unchecked.
GameObject* stripButton(const Handle<GameObject>& strip, int index) {
  GameObject* g = strip.get();
  if (!g || index < 0 || index >= static_cast<int>(g->children().size())) return nullptr;
  return g->children()[static_cast<size_t>(index)].get();
}

}  // namespace

// The first tap on a map selects it and a tap on the selected one starts it. With campaignMapInt
// at 6, button 7 starts the run, while button 3 moves the selection to index 2.
void GameManager::SelectMap(GameObject& mapSelected) {
  const int n = CampaignManager::mapNumberOf(mapSelected.name());
  if (n < 1) {
    spdlog::warn("[campaign] map button '{}' is not named by a map number", mapSelected.name());
    return;
  }
  if (n == campaignMapInt + 1) {
    loadGameCampaign();
    return;
  }
  campaignMapInt = n - 1;
  SelectMapInt(n - 1);
}

void GameManager::slideStripTo(int index) {
  GameObject* strip = campaignButtonsGO.get();
  if (!strip) return;
  Tweens::kill(&strip->transform());
  // Moves the whole strip left by one step per button, so index 4 lands at x = -540. The previous
  // slide is killed above, so quick taps do not pull the strip two ways.
  Tweens::moveLocal(strip->transform(), Vec3(-kStripStep * static_cast<float>(index), 0, 0), 1);
}

void GameManager::SelectMapInt(int mapSelected) {
  campaignMapInt = mapSelected;
  SetAllCampaignButtonsNormal();
  slideStripTo(mapSelected);
  // Returns to the play camera while the strip moves; MapSelected switches to the campaign camera
  // once the new map is laid.
  SetCameraFarPlaneBlockerNormal();
  // Only the last of several quick taps gets to lay its map: each tap drops the waiting call and
  // starts a new delay of 1 s, the length of the slide.
  cancelInvoke("MapSelected");
  invoke("MapSelected", 1, &GameManager::MapSelected);
}

// Same as SelectMapInt, but the cameras and the far blocker stay as they are until MapSelected
// moves them.
void GameManager::SelectMapIntFromMainMenu(int mapSelected) {
  campaignMapInt = mapSelected;
  SetAllCampaignButtonsNormal();
  slideStripTo(mapSelected);
  cancelInvoke("MapSelected");
  invoke("MapSelected", 1, &GameManager::MapSelected);
}

void GameManager::Stage1Tab() { stageTab(0); }
void GameManager::Stage2Tab() { stageTab(15); }
void GameManager::Stage3Tab() { stageTab(30); }
void GameManager::Stage4Tab() { stageTab(45); }
void GameManager::Stage5Tab() { stageTab(55); }

// The colours start to change at once, while the map itself follows 1 s later through MapSelected.
void GameManager::stageTab(int firstMap) {
  SelectMapInt(firstMap);
  CheckCampaignEnvironment();
}

// Opens the map menu at the player's progress and lays that map without the usual delay. The menu
// song is left playing if it is already the loaded clip.
void GameManager::SelectLastReachedMap() {
  AudioSource* music = audioSource.get();
  if (!music || music->clip() != menuMusic) changeSong(menuMusic);
  // Saved progress counts up to the number of maps, which is one past the last index. The clamp
  // keeps a player who has finished everything on the last map.
  campaignMapInt = std::clamp(static_cast<int>(CloudVariables::campaign.get()), 0, CampaignManager::kMaps - 1);
  SetAllCampaignButtonsNormal();
  slideStripTo(campaignMapInt);
  MapSelected();
}

void GameManager::MapSelected() {
  if (ObstacleSpawner* spawner = spawnerOf(oS)) spawner->SpawnCampaign(campaignMapInt);
  SetCameraFarPlaneBlockerForCampaignShow();
  CheckCampaignEnvironment();
}

void GameManager::SetAllCampaignButtonsNormal() {
  if (GameObject* strip = campaignButtonsGO.get()) {
    for (const auto& b : strip->children())
      if (b->transform().localScale().x != 0) b->transform().setLocalScale(Vec3(kButtonNormal));
  }
  // The selected button starts to grow at 0.955 s, just before the strip comes to rest at 1 s.
  invoke("SetCampaignButtonSelected", 0.955f, &GameManager::SetCampaignButtonSelected);
}

void GameManager::SetCampaignButtonSelected() {
  if (PlayerController* p = pC.get()) setActive(p->fade, false);
  // Drops the calls that further taps left waiting. With taps at 0 s and 0.5 s, the call at 0.955
  // s already selects the second map, and the one due at 1.455 s is cancelled here.
  cancelInvoke("SetCampaignButtonSelected");
  scaleButtonTween.kill();
  if (GameObject* b = stripButton(campaignButtonsGO, campaignMapInt))
    scaleButtonTween = Tweens::scale(b->transform(), Vec3(kButtonSelected), 0.5f).setEase(Ease::OutBounce);
}

void GameManager::CheckCampaignEnvironment() {
  // Indexed by stage - 1, so campaignStageOf has to return 1 to 5 for every map that can be
  // selected.
  void (GameManager::*looks[])() = {&GameManager::Stage1Campaign, &GameManager::Stage2Campaign,
                                    &GameManager::Stage3Campaign, &GameManager::Stage4Campaign,
                                    &GameManager::Stage5Campaign};
  (this->*looks[Score::campaignStageOf(campaignMapInt) - 1])();
}

// One song serves the first 60 maps, entered at a different second for each group: index 20 starts
// at 31.3 s. Indexes outside 0 to 59 play the stage 5 song from its beginning. The source is muted
// first, and the fade in comes with the new clip.
void GameManager::CampaignMusicCheck() {
  if (AudioSource* music = audioSource.get()) {
    Tweens::kill(music);
    music->setVolume(0);
  }
  const int i = campaignMapInt;
  if (i >= 0 && i <= 14)
    PlayNewMusicCampaign(playMusic, 0);
  else if (i >= 15 && i <= 29)
    PlayNewMusicCampaign(playMusic, 31.3f);
  else if (i >= 30 && i <= 44)
    PlayNewMusicCampaign(playMusic, 60.7f);
  else if (i >= 45 && i <= 59)
    PlayNewMusicCampaign(playMusic, 91.3f);
  else
    PlayNewMusicCampaign(stage5Music, 0);
}

// Lays the map at once and leaves the strip, the cameras and the colours alone, since the map menu
// is not on screen.
void GameManager::SelectMapFromGameOver(int mapSelected) {
  campaignMapInt = mapSelected;
  if (ObstacleSpawner* spawner = spawnerOf(oS)) spawner->SpawnCampaign(mapSelected);
}

void GameManager::resetFlocks() {
  if (FishGenerator* schools = FishGenerator::fishGenerator.get()) schools->ResetFlocks();
}

void GameManager::restartGame() {
  // Unlike RestartGame, this goes back to the menu. Passing true keeps the playing song and the
  // bend controller's menu flag as they are.
  PrefKeys::isRestarting.set(1);
  mainMenu(true);
}

// ---------------------------------------------------------------- the menu

void GameManager::mainMenu(bool restarting) {
  PlayerController* p = pC.get();
  showTrailSpecialPart(false);
  // Cancels what the run still had waiting, such as StartPlay, stopRewind or the return of the
  // pause button, so none of it fires in the menu.
  cancelInvoke();
  if (TutorialManager* tm = TutorialManager::tutorialManager.get()) {
    tm->cancelInvoke();
    if (GameObject* hint = tm->movementTutorial.get()) hint->setActive(false);
  }
  ObstacleSpawner* spawner = spawnerOf(oS);
  if (spawner) {
    spawner->DestroyCurrentHalloweenMap();
    spawner->spawnedFish = false;
  }
  setActive(magnetEffect, false);
  if (GameObject* fx = effect.get()) Engine::current().destroy(*fx);
  // This does nothing after a campaign run, because playingCampaign is still set;
  // applyStage1LookNow at the end sets the menu's colours whatever the mode was.
  ResetLight();
  placeChosenSkin();
  placeChosenTrail();
  if (spawner) spawner->RepopulatePool();
  resetFlocks();
  for (const auto* icon : {&magnet, &xp, &headStart})
    if (Image* img = icon->get()) img->setColor(initialColor);
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->ResetPowerUpsToUnused();
  if (!restarting) {
    // The banner stays hidden: no screen of the game shows it.
    AudioSource* music = audioSource.get();
    if (!music || music->clip() != menuMusic) changeSong(menuMusic);
    if (CurveController* curve = cC.get()) curve->mainMenu = true;
  }
  if (LevelingSystem* ls = levelingSystem.get()) ls->setUserLevel();
  Time::setTimeScale(1);
  if (p) p->started = false;
  setActive(menuUICanvas, true);
  setActive(gameUICanvas, false);
  setActive(SkinsUICanvas, false);
  if (p) {
    if (GameObject* g = p->reviveCanvas.get()) g->setActive(false);
    if (GameObject* g = p->gameoverUICanvas.get()) g->setActive(false);
    if (GameObject* g = p->gameOverUICanvasNoSkin.get()) g->setActive(false);
  }
  if (VirtualCamera* cam = skinsCineCamera.get()) cam->gameObject().setActive(false);
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(true);
  if (VirtualCamera* cam = campaignCam.get()) cam->setEnabled(false);
  SetCameraFarPlaneBlockerNormal();
  if (Score* s = scoreOf(score)) s->started = false;
  // A skin that was being shown in the store may still be turning, so its turning is switched off
  // and it faces forward again.
  if (GameObject* skin = currentSkin.get()) {
    if (auto* turn = skin->getComponent<RotatePlayerSkins>()) turn->setEnabled(false);
    skin->transform().setLocalRotation(math::identity());
  }
  if (p) {
    p->transform().setPosition(Vec3(0, 0, 0));
    p->transform().setRotation(math::identity());
  }
  restartEverything();
  // The colour tweens are stopped before the stage 1 look is written; one still running would
  // overwrite it in the next frame.
  KillAllColorTweens();
  applyStage1LookNow();
}

// Puts the fish back to its starting state: position reference, saved skin and trail, player, bend
// and steering. i is set to the saved skin so that the carousel goes on from the fish on screen.
void GameManager::restartEverything() {
  if (GameObject* parentObject = Engine::current().findWithTag("PlayerParent"))
    originalPos = parentObject->transform().position();
  placeChosenSkin();
  placeChosenTrail();
  i = CloudVariables::SkinChosen.get();
  if (PlayerController* p = pC.get()) p->restartPlayer();
  if (CurveController* curve = cC.get()) curve->resetToInitialState();
  if (PlayerController* p = pC.get()) p->resetSensibility();
}

// ---------------------------------------------------------------- pause

void GameManager::pauseTime() {
  // The flag, the time scale and the music change together here, and continueTime must undo all
  // three.
  if (PlayerController* p = pC.get()) p->paused = true;
  Time::setTimeScale(0);
  if (AudioSource* music = audioSource.get()) music->pause();
}

void GameManager::continueTime() {
  Time::setTimeScale(1);
  if (PlayerController* p = pC.get()) p->paused = false;
  if (AudioSource* music = audioSource.get()) music->play();
}

void GameManager::PauseButtonInteractableAgain() {
  if (Button* pause = pauseButton.get()) pause->setInteractable(true);
}

void GameManager::SetPauseInteractableAgain() { PauseButtonInteractableAgain(); }

// ---------------------------------------------------------------- interstitial cadence

bool GameManager::interstitialDue() const { return gamesPlayedWithoutAd > 2 && secondsWithoutAd >= 90; }

// Both limits must be reached: three runs in 80 s show nothing, and neither do two runs in 200 s.
// beginRun adds the runs.
void GameManager::InterstitialAdCheck() {
  if (!interstitialDue()) return;
  // Only a shown interstitial resets the counters, so they keep growing until one is ready.
  spdlog::debug("[run] interstitial due after {} runs and {:.0f} s", gamesPlayedWithoutAd, secondsWithoutAd);
  AdsManager::Instance().ShowInterstitialAd();
}

void GameManager::resetAdCounters() {
  gamesPlayedWithoutAd = 0;
  secondsWithoutAd = 0;
}

// ---------------------------------------------------------------- music

void GameManager::changeSong(std::shared_ptr<const AudioClip> audio) {
  // Mutes at once and leaves the clip change to songRoutine. Killing the volume tween first keeps
  // an unfinished fade from making the old song audible again.
  AudioSource* music = audioSource.get();
  if (!music) return;
  Tweens::kill(music);
  music->setVolume(0);
  // A routine that has not yet resumed is stopped, so when two songs are asked for in quick
  // succession only the second one starts.
  if (songRoutine_) stopRoutine(songRoutine_);
  songRoutine_ = startRoutine(songRoutine(std::move(audio)));
}

void GameManager::PlayNewMusicCampaign(std::shared_ptr<const AudioClip> clip, float timeToStart) {
  AudioSource* music = audioSource.get();
  if (!music) return;
  Tweens::kill(music);
  music->setVolume(0);
  if (songRoutine_) stopRoutine(songRoutine_);
  songRoutine_ = startRoutine(songRoutine(std::move(clip), timeToStart));
}

// Swaps the clip after a yield, then fades it in over half a second of real time, so music also
// comes up while the game is frozen. The id is cleared as soon as the routine resumes, and later
// song changes then do not try to stop it.
Routine GameManager::songRoutine(std::shared_ptr<const AudioClip> clip, float timeToStart) {
  co_await WaitForSecondsRealtime{0};
  songRoutine_ = 0;
  AudioSource* music = audioSource.get();
  if (!music) co_return;
  // Full volume is the default when the player has not saved a setting. The value is kept in the
  // member because the revive fades back to it.
  optionsVolume = PrefKeys::optionsMusic.get(1.0f);
  music->setClip(std::move(clip));
  music->play();
  Tweens::to(
      *music, [music] { return music->volume(); }, [music](float v) { music->setVolume(v); }, optionsVolume, 0.5f)
      .setRealTime();
  if (timeToStart > 0) music->setTime(timeToStart);
}

// ---------------------------------------------------------------- small menu keys

void GameManager::SetTermsOfServicePrivacy() {
  PrefKeys::termsNConditions2.set(1);
  setActive(menuUICanvas, true);
  setActive(privacyPolicyTermsOfService, false);
}

void GameManager::SetWhatsNew() { PrefKeys::whatsNew.set(1); }

int GameManager::IncrementLaunchCount() {
  if (!PrefKeys::LaunchCount.exists()) {
    PrefKeys::LaunchCount.set(1);
    return 0;
  }
  const int next = PrefKeys::LaunchCount.get() + 1;
  PrefKeys::LaunchCount.set(next);
  return next;
}

void GameManager::RateUs() {
  SystemBrowser::open(storeListingPage);
  // Opening the store page already counts as rated, whatever the player does there. NeverRate sets
  // the same flag.
  CloudVariables::RatedGame.set(true);
}

void GameManager::NeverRate() { CloudVariables::RatedGame.set(true); }

void GameManager::RateUsLaterClick() {
  // The first click has no stored count to read, so it writes 1.
  PrefKeys::laterClicked.set(PrefKeys::laterClicked.exists() ? PrefKeys::laterClicked.get() + 1 : 1);
}

void GameManager::QuitGame() { Engine::current().requestQuit(); }

void GameManager::resetEverything() { Prefs::deleteAll(); }

void GameManager::showOptions() {
  Analytics::customEvent("optionsMenu");
  setActive(menuUICanvas, false);
  setActive(optionsUI, true);
}

void GameManager::StoreAnalytics() {
  if (Scrollbar* bar = scrollBarStore.get()) bar->setValue(1);
  Analytics::customEvent("store");
}

void GameManager::closeSkinsToolTip() { setActive(SkinsToolTip, false); }

// ---------------------------------------------------------------- stage changes

void GameManager::Stage1() {
  PlayerController* p = pC.get();
  // StartPlay gets here by a delayed call, so the player may have left the run in the meantime.
  if (!p || !p->started) return;
  driftToward(2);
}

// The common part of stages 2 to 5. The player is told the score the stage begins at, for example
// 200 for stage 3, and speed moves to the new value in 2 s. The colours already start toward the
// following stage, so its look builds up gradually; stage 5 has none after it.
void GameManager::stageChange(int stage) {
  PlayerController* p = pC.get();
  if (p) p->StageReachedPlayer(100 * (stage - 1));
  setSkinAnimatorSpeed(kSkinAnimatorSpeeds[stage - 1]);
  setText(gameOverStage, kStageLabels[stage - 1]);
  setPlayerSpeedTween(stageSpeed(stage), 2);
  showStageBanner(kStageLabels[stage - 1], stageLook(stage).text);
  if (stage < 5) driftToward(stage + 1);
  AchievementReports::stageReached(stage);
}

void GameManager::Stage2() { stageChange(2); }
void GameManager::Stage3() { stageChange(3); }
void GameManager::Stage4() { stageChange(4); }

void GameManager::Stage5() {
  // The clip is switched directly, without the muted fade of changeSong. Without a stage 5 song
  // the current one plays on.
  if (AudioSource* music = audioSource.get(); music && stage5Music) {
    music->setClip(stage5Music);
    music->setTime(0);
    music->play();
  }
  stageChange(5);
}

// Stage 5's score mark, speed, banner and achievement, leaving the music as it is and starting no
// colour drift.
void GameManager::Stage5WithoutLight() {
  PlayerController* p = pC.get();
  if (p) p->StageReachedPlayer(400);
  setSkinAnimatorSpeed(2);
  setText(gameOverStage, kStageLabels[4]);
  if (p) {
    Tweens::to(
        *p, [p] { return p->movementSpeed; }, [p](float v) { p->movementSpeed = v; }, stage5MovementSpeed, 2);
  }
  showStageBanner(kStageLabels[4], stage5TextColor);
  AchievementReports::stageReached(5);
}

// ---------------------------------------------------------------- atmosphere

void GameManager::tweenLook(const Look& look, float duration, Ease ease, bool keep) {
  // Kept tweens go into tweenList, where they can be killed, paused or resumed later. With keep
  // false the handles are dropped, which suits the zero-length snap in ResetLight.
  auto add = [&](Tween t) {
    if (keep) tweenList.push_back(t);
  };
  if (Camera* cam = mainCamara.get()) {
    add(Tweens::to(
            *cam, [cam] { return cam->backgroundColor(); }, [cam](const Color& c) { cam->setBackgroundColor(c); },
            look.background, duration)
            .setEase(ease));
  }
  // This tween is built from two functions and has no object of its own. The target lets it be
  // killed through the material, and the link ties its life to the manager.
  if (Material* water = waterMaterial.get()) {
    add(Tweens::to([water] { return water->getColor(kWaterColor); },
                   [water](const Color& c) { water->setColor(kWaterColor, c); }, look.water, duration)
            .setEase(ease)
            .setTarget(water)
            .setLink(*this));
  }
  if (Light* light = directionalLight.get()) {
    add(Tweens::to(
            *light, [light] { return light->color(); }, [light](const Color& c) { light->setColor(c); },
            look.directional, duration)
            .setEase(ease));
  }
  add(GlobalHelpers::TweenFogColor(look.fog, duration, keep ? ease : Ease::Linear));
  add(GlobalHelpers::TweenAmbientColor(look.ambient, duration, keep ? ease : Ease::Linear));
  // The far blocker takes the fog colour, so that it blends in with the distance.
  if (Material* blocker = cameraFarPlaneBlocker.get()) {
    add(Tweens::to([blocker] { return blocker->color(); }, [blocker](const Color& c) { blocker->setColor(c); },
                   look.fog, duration)
            .setEase(ease)
            .setTarget(blocker)
            .setLink(*this));
  }
}

// Unlike driftToward, this stops all earlier colour tweens where they are before it starts its
// own.
void GameManager::tweenStageColors(int stage, float duration) {
  KillAllColorTweens();
  tweenList.clear();
  tweenLook(stageLook(stage), duration, easeType, true);
}

void GameManager::driftToward(int stage) {
  // A new drift leaves the last one running to its end (fog and ambient have one tween each and
  // are replaced), so a short stage blends on into the next. The earlier tweens stay reachable:
  // a death still stops every colour where it is.
  for (const Tween& t : tweenList)
    if (t.isActive()) earlierDrifts_.push_back(t);
  tweenList.clear();
  tweenLook(stageLook(stage), colorSwitchTime, easeType, true);
}

// Blends to the stage look in 2 s after stopping every earlier colour tween, so browsing quickly
// between maps never leaves two looks pulling against each other. The other four campaign looks
// take the same steps with their own stage.
void GameManager::Stage1Campaign() {
  KillAllColorTweens();
  tweenList.clear();
  tweenLook(stageLook(1), 2, easeTypeForCampaign, true);
}
void GameManager::Stage2Campaign() {
  KillAllColorTweens();
  tweenList.clear();
  tweenLook(stageLook(2), 2, easeTypeForCampaign, true);
}
void GameManager::Stage3Campaign() {
  KillAllColorTweens();
  tweenList.clear();
  tweenLook(stageLook(3), 2, easeTypeForCampaign, true);
}
void GameManager::Stage4Campaign() {
  KillAllColorTweens();
  tweenList.clear();
  tweenLook(stageLook(4), 2, easeTypeForCampaign, true);
}
void GameManager::Stage5Campaign() {
  KillAllColorTweens();
  tweenList.clear();
  tweenLook(stageLook(5), 2, easeTypeForCampaign, true);
}

void GameManager::ResetLight() {
  // A campaign map keeps the look of its own stage.
  if (playingCampaign) return;
  KillAllColorTweens();
  tweenLook(stageLook(1), 0, Ease::Linear, false);
}

// Leaves the colours where the tweens had taken them instead of jumping to the end values. It
// covers both the current drift and the ones still running from earlier stages.
void GameManager::KillAllColorTweens() {
  for (Tween& t : tweenList) t.kill(false);
  for (Tween& t : earlierDrifts_) t.kill(false);
  earlierDrifts_.clear();
}

void GameManager::PauseAllColorTweens() {
  for (Tween& t : tweenList) t.pause();
  for (Tween& t : earlierDrifts_) t.pause();
}

void GameManager::ContinueAllColorTweens() {
  for (Tween& t : tweenList) t.play();
  for (Tween& t : earlierDrifts_) t.play();
  // Finished drifts are cleared out here, after the rest have resumed.
  std::erase_if(earlierDrifts_, [](const Tween& t) { return !t.isActive(); });
}

// Water fades over colorSwitchTime while everything else changes at once. The arguments are all
// colours, so a swapped pair still compiles: the order is water, camera, directional, ambient,
// fog.
void GameManager::changeLights(Color water, Color camera, Color directional, Color ambient, Color fog) {
  if (Material* m = waterMaterial.get()) {
    Tweens::to([m] { return m->getColor(kWaterColor); }, [m](const Color& c) { m->setColor(kWaterColor, c); }, water,
               colorSwitchTime)
        .setTarget(m)
        .setLink(*this);
  }
  if (Camera* cam = mainCamara.get()) cam->setBackgroundColor(camera);
  if (Light* light = directionalLight.get()) light->setColor(directional);
  RenderSettings::setAmbientLight(ambient);
  RenderSettings::setFogColor(fog);
  if (Material* blocker = cameraFarPlaneBlocker.get()) blocker->setColor(fog);
}

// Writes the colours directly, without tweens, so the look is complete in the same frame. Running
// colour tweens have to be killed first, as mainMenu does.
void GameManager::applyStage1LookNow() {
  if (Material* m = waterMaterial.get()) m->setColor(kWaterColor, waterColorStage1);
  if (Light* light = directionalLight.get()) light->setColor(directionalColorStage1);
  RenderSettings::setAmbientLight(ambientColorStage1);
  RenderSettings::setFogColor(fogColorStage1);
  if (Material* blocker = cameraFarPlaneBlocker.get()) blocker->setColor(fogColorStage1);
  if (Camera* cam = mainCamara.get()) cam->setBackgroundColor(stage1BackgroundColor);
}

void GameManager::debugStageColors(int stage) {
  const Look look = stageLook(stage);
  changeLights(look.water, look.background, look.directional, look.ambient, look.fog);
}

void GameManager::debugStage1Colors() { debugStageColors(1); }

// The colour keys change the stage too only while no sections are being placed.
namespace {
// With no spawner at all the answer is false, so the keys then change the colours alone.
bool spawnerIdle(const Handle<ObstacleSpawner>& own) {
  ObstacleSpawner* spawner = spawnerOf(own);
  return spawner && !spawner->spawn;
}
}  // namespace

// The colours are set first, so the drift that Stage2 starts toward stage 3 sets out from them.
// Keys 3 and 4 work in the same way.
void GameManager::debugStage2Colors() {
  debugStageColors(2);
  if (spawnerIdle(oS)) Stage2();
}
void GameManager::debugStage3Colors() {
  debugStageColors(3);
  if (spawnerIdle(oS)) Stage3();
}
void GameManager::debugStage4Colors() {
  debugStageColors(4);
  if (spawnerIdle(oS)) Stage4();
}
void GameManager::debugStage5Colors() {
  debugStageColors(5);
  if (spawnerIdle(oS)) Stage5();
}
void GameManager::debugHalloweenColors() {
  if (HalloweenManager* h = HalloweenManager::halloweenManager.get()) h->HalloweenColors();
}

void GameManager::debugStage5WithoutLights() {
  if (spawnerIdle(oS)) Stage5WithoutLight();
}

// Back to the view used in play and in the main menu. The mover's pending calls are cancelled
// before it is sent back, so an older one cannot move it again afterwards.
void GameManager::SetCameraFarPlaneBlockerNormal() {
  if (VirtualCamera* cam = campaignCam.get()) cam->setEnabled(false);
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(true);
  GameObject* blocker = farPlaneBlockerGO.get();
  if (!blocker) return;
  if (auto* mover = blocker->getComponent<MoveAtPlayerRate>()) {
    mover->cancelInvoke();
    mover->GoToNormalPosition();
  }
}

void GameManager::SetCameraFarPlaneBlockerForCampaignShow() {
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(false);
  if (VirtualCamera* cam = campaignCam.get()) cam->setEnabled(true);
  GameObject* blocker = farPlaneBlockerGO.get();
  if (!blocker) return;
  if (auto* mover = blocker->getComponent<MoveAtPlayerRate>()) {
    mover->cancelInvoke();
    // Without this the blocker would go on following the player and leave the place it is given
    // for showing a map.
    mover->followPlayer = false;
    mover->GoToCampaignPosition();
  }
}

// ---------------------------------------------------------------- revive

void GameManager::continueGame() {
  // Begins the revive: 3 s of rewinding, then stopRewind freezes the game for the count-in.
  // Without a player the run is not touched at all.
  PlayerController* p = pC.get();
  if (!p) {
    spdlog::warn("[revive] continueGame needs the player controller (pC); the run was not continued");
    return;
  }
  showTrailSpecialPart(true);
  // A time scale tween still running would pull the time away from the 1 set on the next line.
  timeScaleTween_.kill();
  Time::setTimeScale(1);
  if (GameObject* panel = p->reviveCanvas.get()) panel->setActive(false);
  setActive(gameUICanvas, true);
  Analytics::customEvent("revive");
  revived = true;
  p->instantiateSkinAgain();
  setActive(diveBubbles, false);
  setActive(diveBubbles, true);
  p->isRewinding = true;
  // The rewind signal is a pulse: stopVariable returns it to idle after 0.1 s, while isRewinding
  // stays true for the whole 3 s.
  ReviveConst::revive = ReviveConst::kRewind;
  invoke("stopRewind", 3, &GameManager::stopRewind);
  invoke("stopVariable", 0.1f, &GameManager::stopVariable);
  // This counts game time, which stands still during the freeze, so in real time the score resumes
  // later than 6 s after the revive.
  invoke("startScoreCountingAgain", 6, &GameManager::startScoreCountingAgain);
}

void GameManager::stopRewind() {
  PlayerController* p = pC.get();
  if (p) p->enableColliderFinal();
  ReviveConst::revive = ReviveConst::kStop;
  // The call is booked before time stops and counts game time, so the stop signal lasts through
  // the freeze and clears shortly after time moves again.
  invoke("stopVariable", 0.1f, &GameManager::stopVariable);
  if (p) {
    p->isRewinding = false;
    p->resetSensibility();
  }
  Time::setTimeScale(0);
  if (p) p->KillMovementRelated();
  setActive(countIn, true);
  // A real-time wait is needed here, as the time scale is now 0.
  startRoutine(SetLastContinue(1));
}

void GameManager::stopVariable() { ReviveConst::revive = ReviveConst::kIdle; }

Routine GameManager::SetLastContinue(float delay) {
  co_await WaitForSecondsRealtime{delay};
  // The fish gets back the speed it had before dying. The time scale climbs from 0 to 1 in 2 s, so
  // the movement still begins gently.
  if (PlayerController* p = pC.get()) p->movementSpeed = p->speedBeforeDying;
  if (Score* s = scoreOf(score)) s->started = false;
  timeScaleTween_.kill();
  timeScaleTween_ = Tweens::timeScale(1, 2);
  if (AudioSource* music = audioSource.get()) {
    Tweens::kill(music);
    music->play();
    Tweens::to(
        *music, [music] { return music->volume(); }, [music](float v) { music->setVolume(v); }, optionsVolume, 0.5f)
        .setRealTime();
    // The pitch climbs from 0 to normal in 2 s, so the music winds up along with the game's time.
    // Real time is used since the game is barely moving yet.
    music->setPitch(0);
    Tweens::to(
        *music, [music] { return music->pitch(); }, [music](float v) { music->setPitch(v); }, 1.0f, 2.0f)
        .setRealTime();
  }
  invoke("SetPauseInteractableAgain", 2, &GameManager::SetPauseInteractableAgain);
}

void GameManager::startScoreCountingAgain() {
  if (Score* s = scoreOf(score)) s->started = true;
  // Takes up the stage blend again from the colours at which PauseAllColorTweens held it.
  ContinueAllColorTweens();
}

// Bound to controls that need no effect of their own.
void GameManager::goAfterRevive() {}
void GameManager::changeInvincible() {}

// ---------------------------------------------------------------- power-ups

void GameManager::UseShield(Button& button) {
  // Takes one shield from the player's stock and applies it only if that succeeds. Paying and
  // applying are separate methods, so applyShield can also be used where nothing is to be paid.
  // Magnet and head start are split in the same way.
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (u && u->RemoveShield()) applyShield(button);
}

void GameManager::applyShield(Button& button) {
  button.gameObject().setActive(false);
  setActive(shieldObject, true);
  if (Image* icon = shield.get()) icon->setColor(initialColor);
}

void GameManager::UseMagnet(Button& button) {
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (u && u->RemoveMagnet()) applyMagnet(button);
}

void GameManager::applyMagnet(Button& button) {
  button.gameObject().setActive(false);
  setActive(magnetEffect, true);
  if (Image* icon = magnet.get()) icon->setColor(initialColor);
}

void GameManager::UseHeadStart(Button& button) {
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (u && u->RemoveHeadstart()) applyHeadStart(button);  // else paused behind the not-enough popup
}

void GameManager::applyHeadStart(Button& button) {
  PlayerController* p = pC.get();
  // Pausing is off during the fast stretch, since resuming would set the time scale to 1 and end
  // the speed-up. StopPlayerHeadstart brings the button back.
  if (Button* pause = pauseButton.get()) pause->setInteractable(false);
  button.gameObject().setActive(false);
  if (p) p->IsHeadstarting = true;
  if (Image* icon = headStart.get()) icon->setColor(initialColor);
  destroyAllObstacles();

  const std::int64_t best = CloudVariables::HighScore.get();
  ObstacleSpawner* spawner = spawnerOf(oS);
  float targetZ = 0;
  timeScaleTween_.kill();
  // The best score decides how far and how fast: 150 speeds time up to 3 and aims for the start of
  // stage 2, while 250 goes up to 5 and aims for stage 3.
  if (best >= 100 && best <= 199) {
    timeScaleTween_ = Tweens::timeScale(3, 3);
    targetZ = spawner ? spawner->stage2distance : 0;
  } else if (best >= 200) {
    timeScaleTween_ = Tweens::timeScale(5, 5);
    targetZ = spawner ? spawner->stage3distance : 0;
  } else {
    // The panel never offers it below a best of 100: the unit is spent and nothing else happens.
    return;
  }
  if (!spawner) return;
  // Obstacles are placed relative to this point. Moving it to the target leaves the stretch that
  // the fish rushes through free, and sections begin where the head start ends.
  if (GameObject* point = spawner->pointToSpawn.get()) point->transform().setPosition(Vec3(0, 0, targetZ));
  spawner->checkPlayerPositionAndSpawnRelatively();
  spawner->checkPlayerPositionAndSpawnRelatively();
}

// The objects are switched off, not destroyed, so they still exist and can be switched on again.
void GameManager::destroyAllObstacles() {
  for (GameObject* o : Engine::current().findGameObjectsWithTag("obstacleToDestroy")) o->setActive(false);
}

void GameManager::DisablePowerups() {
  PlayerController* p = pC.get();
  // With a score of 15 at the 10 s check the panel stays. Without a player nothing is hidden.
  if (p && p->currentScore() > 20) setActive(startingPowerups, false);
}

void GameManager::StopPlayerHeadstart() {
  if (PlayerController* p = pC.get()) p->IsHeadstarting = false;
  // The speed-up tween must go first, or it would lift the time scale off 0 again. Time then
  // climbs from a standstill to normal in 2 s.
  timeScaleTween_.kill();
  Time::setTimeScale(0);
  timeScaleTween_ = Tweens::timeScale(1, 2);
  // Game time: it fires once the game has sped up again.
  invoke("PauseButtonInteractableAgain", 2, &GameManager::PauseButtonInteractableAgain);
}

// ---------------------------------------------------------------- skin preview

namespace {

// Finds the fish to copy for a skin number. An unknown number falls back to skin 0; without a
// store, or with no skin 0 either, the result is null and the caller shows no fish.
const GameObject* skinTemplate(int n) {
  SetSkins* store = SetSkins::setSkins.get();
  if (!store) return nullptr;
  FishButton* entry = store->ReturnFish(n);
  if (!entry) {
    spdlog::warn("[run] there is no skin {}; the first skin stands in", n);
    entry = store->ReturnFish(0);
  }
  return entry ? entry->fishTemplate.get() : nullptr;
}

// The flags are tested from common to legendary and the first one set wins. An entry with none of
// them gives null, which callers take as no effect.
GameObject* rarityEffect(const ObstacleSpawner* spawner, const FishButton& entry) {
  if (!spawner) return nullptr;
  if (entry.common) return spawner->commonEffect.get();
  if (entry.uncommon) return spawner->uncommonEffect.get();
  if (entry.rare) return spawner->rareEffect.get();
  if (entry.epic) return spawner->epicEffect.get();
  if (entry.legendary) return spawner->legendaryEffect.get();
  return nullptr;
}

}  // namespace

void GameManager::popIn(GameObject& g) {
  Transform& t = g.transform();
  // The template's own scale is read before it is zeroed, as it is the value the tween grows back
  // to. With the delay, the object reaches full size after 1.2 s.
  const Vec3 own = t.localScale();
  t.setLocalScale(Vec3(0));
  Tweens::scale(t, own, 0.8f).setEase(Ease::OutBounce).setDelay(0.4f);
}

// Replaces the shown fish with a copy of the saved skin. The old one goes first and its handle is
// cleared, so an early return leaves no fish instead of a dead handle. The animator is taken from
// the new copy, because the old one went with its skin.
void GameManager::placeChosenSkin() {
  Engine& engine = Engine::current();
  if (GameObject* old = currentSkin.get()) engine.destroy(*old);
  currentSkin = Handle<GameObject>();
  GameObject* fish = player.get();
  const GameObject* tpl = skinTemplate(CloudVariables::SkinChosen.get());
  if (!fish || !tpl) return;
  GameObject& copy = engine.instantiate(*tpl, fish);
  copy.transform().setLocalPosition({0, 0, 0});
  // carouselSkin finds the shown fish by this tag.
  copy.setTag("Player");
  currentSkin = copy;
  if (Animator* a = copy.getComponentInChildren<Animator>(true)) animator = *a;
}

void GameManager::placeChosenTrail() {
  Engine& engine = Engine::current();
  if (GameObject* old = currentTrail.get()) engine.destroy(*old);
  currentTrail = Handle<GameObject>();
  GameObject* fish = player.get();
  if (!fish || trailTemplates.empty()) return;
  int n = CloudVariables::TrailChosen.get();
  // An index out of range and an empty slot are treated alike. If slot 0 is empty too, the check
  // below leaves the fish without a trail.
  if (n < 0 || n >= static_cast<int>(trailTemplates.size()) || !trailTemplates[static_cast<size_t>(n)]) {
    spdlog::warn("[run] there is no trail {}; the first trail stands in", n);
    n = 0;
  }
  const GameObject* tpl = trailTemplates[static_cast<size_t>(n)].get();
  if (!tpl) return;
  GameObject& copy = engine.instantiate(*tpl, fish);
  copy.transform().setLocalPosition({0, 0, -0.35f});
  currentTrail = copy;
  // The special part rides only in runs; loadGame shows it.
  SpecialTrail::show(&copy, false);
}

void GameManager::rightSkin() {
  if (skins.empty()) return;
  // Wraps at the end: with five skins, 4 goes to 0. leftSkin goes from 0 to 4.
  i = i + 1 >= static_cast<int>(skins.size()) ? 0 : i + 1;
  carouselSkin();
}

void GameManager::leftSkin() {
  if (skins.empty()) return;
  i = i <= 0 ? static_cast<int>(skins.size()) - 1 : i - 1;
  carouselSkin();
}

void GameManager::carouselSkin() {
  Engine& engine = Engine::current();
  Quat rotation = math::identity();
  // The turn of the fish on screen is read before that fish is destroyed, so the next one appears
  // facing the same way.
  if (GameObject* shown = engine.findWithTag("Player")) rotation = shown->transform().rotation();
  if (GameObject* old = currentSkin.get()) engine.destroy(*old);
  currentSkin = Handle<GameObject>();
  const GameObject* tpl = skins[static_cast<size_t>(i)].get();
  if (tpl) {
    GameObject& copy = engine.instantiate(*tpl, originalPos, rotation, player.get());
    copy.setTag("Player");
    currentSkin = copy;
    if (Animator* a = copy.getComponentInChildren<Animator>(true)) animator = *a;
  }
  // Browsing the carousel is also choosing: each step is saved at once.
  CloudVariables::SkinChosen.set(i);
  CloudVariables::Save();
}

void GameManager::showTrailSpecialPart(bool shown) { SpecialTrail::show(currentTrail.get(), shown); }

void GameManager::skinsMenu() {
  Analytics::customEvent("skinsMenu");
  if (VirtualCamera* cam = skinsCineCamera.get()) cam->gameObject().setActive(true);
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(false);
  setActive(SkinsUICanvas, true);
  setActive(menuUICanvas, false);
  setActive(currentSkin, false);
  SetSkins* store = SetSkins::setSkins.get();
  if (store) {
    store->SetEffect(store->currentFishInt);
    store->CheckButtonsRarity();
  }
  // Opens the store on the page that was active last. Without a store or its fish page it counts
  // as the skins page. The tab is clicked rather than the page switched directly, so that whatever
  // is bound to the tab runs.
  const bool skinsPage = !store || !store->fishParent || store->fishParent->activeSelf();
  Button* tab = skinsPage || !trailsButton ? skinsButton.get() : trailsButton.get();
  if (tab) tab->invokeClick();
}

// Shows a skin with its rarity effect, turning in front of the store camera. The choice is not
// saved here, so SetPlayerSkinReadyToPlay can return to the saved one.
void GameManager::ChangeSkin(int n) {
  PlayerController* p = pC.get();
  const bool storeOpen = SkinsUICanvas && SkinsUICanvas->activeInHierarchy();
  // Outside the store, the preview takes place in the tunnel where the run ended, so obstacles and
  // the game-over screen are cleared away and the player returns to the origin.
  if (!storeOpen) {
    for (GameObject* g : Engine::current().findGameObjectsWithTag("obstacleToDestroy")) g->setActive(false);
    if (p) {
      if (GameObject* over = p->gameoverUICanvas.get()) over->setActive(false);
      p->transform().setPosition(Vec3(0, 0, 0));
    }
  }
  if (VirtualCamera* cam = skinsCineCamera.get()) cam->gameObject().setActive(true);
  Engine& engine = Engine::current();
  if (GameObject* old = currentSkin.get()) engine.destroy(*old);
  currentSkin = Handle<GameObject>();
  SetSkins* store = SetSkins::setSkins.get();
  // Unlike placeChosenSkin, there is no fallback to the first skin: an unknown number ends the
  // preview with no fish shown.
  FishButton* entry = store ? store->ReturnFish(n) : nullptr;
  const GameObject* tpl = entry ? entry->fishTemplate.get() : nullptr;
  if (!tpl) {
    spdlog::warn("[run] there is no skin {} to preview", n);
    return;
  }
  GameObject* parent = p ? &p->gameObject() : player.get();
  GameObject& skin = engine.instantiate(*tpl, parent);
  skin.transform().setPosition(originalPos);
  skin.transform().setLocalRotation(tpl->transform().localRotation());
  skin.setTag("Player");
  // Turns the preview. The component sits on this copy alone, so fish made by placeChosenSkin do
  // not get it from here.
  skin.addComponent<RotatePlayerSkins>();
  currentSkin = skin;
  popIn(skin);

  // Each preview has one effect at most, so the last skin's effect is removed even when the new
  // skin brings none.
  if (GameObject* old = effect.get()) engine.destroy(*old);
  effect = Handle<GameObject>();
  // A skin without a rarity effect (an event skin) pops in on its own.
  if (GameObject* fx = rarityEffect(spawnerOf(oS), *entry)) {
    GameObject& copy = engine.instantiate(*fx, skin.transform().position() + Vec3(0, 0, 0.8f), math::identity());
    effect = copy;
    popIn(copy);
  }
}

// Leaves the preview: the play camera returns and the shown fish is replaced by the saved skin and
// trail. A skin that was looked at but not chosen disappears here together with its effect.
void GameManager::SetPlayerSkinReadyToPlay() {
  if (VirtualCamera* cam = skinsCineCamera.get()) cam->gameObject().setActive(false);
  if (VirtualCamera* cam = playCam.get()) cam->setEnabled(true);
  setActive(currentSkin, true);
  placeChosenSkin();
  placeChosenTrail();
  i = CloudVariables::SkinChosen.get();
  if (GameObject* fx = effect.get()) Engine::current().destroy(*fx);
  effect = Handle<GameObject>();
}

}  // namespace marevo
