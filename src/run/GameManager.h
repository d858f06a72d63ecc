// The game manager: moves the game between the menu and a run, keeps the run's mode flags, drives
// the fish's forward speed, pauses, counts runs for the interstitial, switches music, and owns the
// stage changes and the stage atmosphere (colour drift, campaign looks, far-plane blocker).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace marevo {

class Animator;
class AudioClip;
class AudioSource;
class Button;
class Camera;
class CurveController;
class Image;
class LevelingSystem;
class Light;
class Material;
class ObstacleSpawner;
class PlayerController;
class Scrollbar;
class Slider;
class Text;
class VirtualCamera;
struct StageLook;
struct StageTable;

class GameManager : public Behaviour<GameManager> {
 public:
  static inline Handle<GameManager> gameManager;

  // ---- run mode and per-run state ----
  bool playingCampaign = false;
  bool playingHalloweenEvent = false;
  int currentCampaignMap = -1;
  int campaignMapInt = 0;
  int currentHalloweenMap = 0;
  bool revived = false;
  int gamesPlayedWithoutAd = 0;
  float secondsWithoutAd = 0;
  bool doubleXp = false;
  Tween playerSpeedTween;
  Handle<Animator> animator;
  float currentAnimatorSpeed = 1;
  float optionsVolume = 1;

  // ---- stage speeds (targets of PlayerController::movementSpeed) ----
  float stage1MovementSpeed = 8;
  float stage2MovementSpeed = 10;
  float stage3MovementSpeed = 12;
  float stage4MovementSpeed = 14;
  float stage5MovementSpeed = 16;

  // ---- the fish's current look ----
  Vec3 originalPos{0, 0, 0};
  Handle<GameObject> currentSkin;
  Handle<GameObject> currentTrail;
  Handle<GameObject> effect;
  int i = 0;                              // carousel index
  std::vector<Handle<GameObject>> skins;  // skin templates of the carousel, by number
  // Trail models by number: the templates the trails page's entries carry.
  std::vector<Handle<GameObject>> trailTemplates;
  Handle<Button> skinsButton, trailsButton;  // the store's page tabs

  // ---- power-up display ----
  Color initialColor = Color::white();
  Handle<Image> magnet, headStart, xp, shield;
  Handle<GameObject> startingPowerups;
  Handle<GameObject> magnetEffect;
  Handle<GameObject> shieldObject;

  // ---- tutorial flags (read at creation) ----
  bool coinsTutorial = false;
  bool chestTutorial = false;
  bool sharkTutorial = false;
  bool octopusTutorial = false;
  bool skinTutorial = false;

  // ---- references set by the scene ----
  Handle<GameObject> player;
  Handle<GameObject> tube;
  Handle<GameObject> score;  // carries the Score component
  Handle<PlayerController> pC;
  Handle<CurveController> cC;
  Handle<ObstacleSpawner> oS;
  Handle<LevelingSystem> levelingSystem;
  Handle<Button> pauseButton;
  Handle<GameObject> gameUICanvas, menuUICanvas, SkinsUICanvas, optionsUI, questCanvas;
  Handle<GameObject> privacyPolicyTermsOfService, campaignMenu, scoreIndicators, basicTutorial;
  Handle<GameObject> SkinsToolTip;
  // Bubbles shown afresh round the fish as a run starts or goes on after a revive (they move to
  // the fish themselves when shown).
  Handle<GameObject> diveBubbles;
  Handle<Scrollbar> scrollBarStore;
  std::string storeListingPage;  // the game's store page, opened by RateUs
  Handle<Text> stages;         // stage banner; its text is the run's current stage
  Handle<Text> gameOverStage;  // stage label of the results screen
  Handle<Text> playTime;       // the run's play time on the results screen, "m:ss"
  Handle<Text> Play;
  Handle<Slider> sensibilitySlider;
  Handle<GameObject> maxScoreIndicator;  // template of the in-world best-score marker
  Handle<GameObject> maxScore;           // its live copy
  Handle<GameObject> bubblesClick;
  Handle<GameObject> parentCanvas;
  Handle<AudioSource> audioSource;  // the music player
  std::shared_ptr<const AudioClip> playMusic, menuMusic, stage5Music;
  Handle<VirtualCamera> playCam, campaignCam, skinsCineCamera;
  Handle<GameObject> farPlaneBlockerGO;
  Handle<GameObject> fishGenerator;  // the schools of fish, hidden at the low graphics level

  // ---- stage atmosphere ----
  Handle<Camera> mainCamara;
  std::shared_ptr<Material> waterMaterial;
  std::shared_ptr<Material> cameraFarPlaneBlocker;
  Handle<Light> directionalLight;
  Color stage1BackgroundColor, stage2BackgroundColor, stage3BackgroundColor, stage4BackgroundColor,
      stage5BackgroundColor;
  Color waterColorStage1, waterColorStage2, waterColorStage3, waterColorStage4, waterColorStage5;
  Color directionalColorStage1, directionalColorStage2, directionalColorStage3, directionalColorStage4,
      directionalColorStage5;
  Color fogColorStage1, fogColorStage2, fogColorStage3, fogColorStage4, fogColorStage5;
  Color ambientColorStage1, ambientColorStage2, ambientColorStage3, ambientColorStage4, ambientColorStage5;
  Color stage1TextColor = Color::white(), stage2TextColor = Color::white(), stage3TextColor = Color::white(),
        stage4TextColor = Color::white(), stage5TextColor = Color::white();
  std::vector<Tween> tweenList;
  float colorSwitchTime = 30;
  Ease easeType = Ease::Linear;
  Ease easeTypeForCampaign = Ease::Linear;

  // Set by the application in developer mode.
  bool developerMode = false;

  // ---- revive ----
  // The count-in label's object, shown when the game freezes at the end of a rewind.
  Handle<GameObject> countIn;

  // ---- lifecycle ----
  void awake() override;
  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;

  // Copies the stage table's looks and speeds into the stage fields.
  void applyStages(const StageTable& table);

  // ---- starts, restarts and the menu ----
  void loadGame();
  void loadGameCampaign();
  // An event run on map index 0..5 (an index outside them starts no speed tween).
  void loadGameHalloween(int halloweenMapInt);
  void RestartGameHalloween();
  void StartPlay();
  void RestartGame();
  void mainMenu(bool restarting);
  void restartGame();
  void restartEverything();
  void BasicTutorialDone();
  // New schools of fish at their starting places (restarts, the menu, the next map).
  void resetFlocks();

  // ---- the campaign map menu ----
  Handle<GameObject> campaignButtonsGO;  // the strip; its children are the map buttons by index
  Tween scaleButtonTween;
  void SelectMap(GameObject& mapSelected);
  void SelectMapInt(int mapSelected);
  void SelectMapIntFromMainMenu(int mapSelected);
  void Stage1Tab();
  void Stage2Tab();
  void Stage3Tab();
  void Stage4Tab();
  void Stage5Tab();
  void SelectLastReachedMap();
  void MapSelected();
  void SetAllCampaignButtonsNormal();
  void SetCampaignButtonSelected();
  void CheckCampaignEnvironment();
  void CampaignMusicCheck();
  void SelectMapFromGameOver(int mapSelected);
  void PlayNewMusicCampaign(std::shared_ptr<const AudioClip> clip, float timeToStart);

  // ---- pause ----
  void pauseTime();
  void continueTime();
  void PauseButtonInteractableAgain();
  void SetPauseInteractableAgain();

  // ---- interstitial cadence ----
  void InterstitialAdCheck();
  // The counters say an interstitial is due (at least three runs and 90 s since the last one).
  bool interstitialDue() const;
  // After an interstitial or a completed rewarded advertisement.
  void resetAdCounters();

  // ---- music ----
  void changeSong(std::shared_ptr<const AudioClip> audio);

  // ---- small menu keys ----
  void SetTermsOfServicePrivacy();
  void SetWhatsNew();
  int IncrementLaunchCount();
  void RateUs();
  void NeverRate();
  void RateUsLaterClick();
  void QuitGame();
  void resetEverything();
  void showOptions();
  void StoreAnalytics();
  void closeSkinsToolTip();

  // ---- skin preview ----
  void skinsMenu();
  void ChangeSkin(int i);
  void SetPlayerSkinReadyToPlay();
  // The old carousel: the next or previous skin on the fish, wrapping at the ends, chosen at once.
  void rightSkin();
  void leftSkin();
  // The trailer (developer tool): a run-like sequence for filming, see GameTrailer.
  void loadGameTrailer();
  // The speed tween kept in playerSpeedTween, and the six colours towards a stage's look.
  void setPlayerSpeedTween(float end, float duration);
  void tweenStageColors(int stage, float duration);
  // The chosen trail's special part, when it has one: shown in runs, hidden in menus and at map ends.
  void showTrailSpecialPart(bool shown);

  // ---- stage changes ----
  void Stage1();
  void Stage2();
  void Stage3();
  void Stage4();
  void Stage5();
  void Stage5WithoutLight();

  // ---- atmosphere ----
  void Stage1Campaign();
  void Stage2Campaign();
  void Stage3Campaign();
  void Stage4Campaign();
  void Stage5Campaign();
  void ResetLight();
  void KillAllColorTweens();
  void PauseAllColorTweens();
  void ContinueAllColorTweens();
  void changeLights(Color water, Color camera, Color directional, Color ambient, Color fog);
  void debugStage1Colors();
  void debugStage2Colors();
  void debugStage3Colors();
  void debugStage4Colors();
  void debugStage5Colors();
  void debugStage5WithoutLights();
  void debugHalloweenColors();
  void SetCameraFarPlaneBlockerNormal();
  void SetCameraFarPlaneBlockerForCampaignShow();
  // The stage-1 look at once (start-up and the menu).
  void applyStage1LookNow();

  // The five colours of a stage (1 to 5), from the stage fields.
  struct Look {
    Color background, water, directional, fog, ambient, text;
  };
  Look stageLook(int stage) const;
  float stageSpeed(int stage) const;
  // Tweens the six colours towards a look; kept tweens join tweenList (paused by a death).
  void tweenLook(const Look& look, float duration, Ease ease, bool keep);

  // ---- revive ----
  void continueGame();
  void stopRewind();
  void stopVariable();
  Routine SetLastContinue(float delay);
  void startScoreCountingAgain();
  void goAfterRevive();
  void changeInvincible();

  // ---- power-ups ----
  void UseShield(Button& button);
  void UseMagnet(Button& button);
  void UseHeadStart(Button& button);
  // The effect of a unit already taken (a purchase in the run's popups uses these).
  void applyShield(Button& button);
  void applyMagnet(Button& button);
  void applyHeadStart(Button& button);
  void DisablePowerups();
  void StopPlayerHeadstart();
  void destroyAllObstacles();

 private:
  void stageChange(int stage);
  void driftToward(int stage);
  void debugStageColors(int stage);
  void setSkinAnimatorSpeed(float speed);
  void placeBestScoreMarker();
  void showStageBanner(const char* label, const Color& color);
  Routine songRoutine(std::shared_ptr<const AudioClip> clip, float timeToStart = 0);
  void beginRun(PlayerController& pc);
  void slideStripTo(int index);
  void stageTab(int firstMap);
  // The chosen skin and trail on the fish, replacing what was there.
  void placeChosenSkin();
  void placeChosenTrail();
  void carouselSkin();
  static void popIn(GameObject& g);

  void developerColourKeys();

  RoutineId songRoutine_ = 0;
  // Tweens of earlier drifts still running beside the current one (see driftToward).
  std::vector<Tween> earlierDrifts_;
  Tween timeScaleTween_;  // the head start's and the revive's ramps; one at a time
};

}  // namespace marevo
