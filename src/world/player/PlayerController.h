// The player fish: forward swimming, finger steering and tilt inside the tube, the boost burst,
// the end of a head start, and what every contact means up to the end of a run.
#pragma once

#include <span>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/input/Touch.h"
#include "platform/tween/Tween.h"

namespace marevo {

class Body;
class Button;
class Collider;
class ParticleEffect;
class Text;
class Animator;
class GameManager;
class ObstacleSpawner;
class Quest;
class GameOverUIAnimations;

class PlayerController : public Behaviour<PlayerController> {
 public:
  static inline Handle<PlayerController> playerController;
  // Held keys, the d-pad or a stick at full tilt steer like a finger moving this fast (canvas
  // pixels a second): across the whole canvas in about a second.
  static constexpr float kHeldSteerPixelsPerSecond = 1000;

  // Position and rotation of the fish as the scene placed it.
  struct Placement {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };

  // ---- movement ----
  float movementSpeed = 5;
  float originalMovementSpeed = 5;
  float speedBeforeDying = 0;
  float sensibility = 0.55f;
  float pointer_x = 0;
  float pointer_y = 0;
  Touch firstDetectedTouch;
  Vec3 moveVector{0, 0, 0};
  Vec3 rotationVector{0, 0, 0};
  Handle<GameObject> lookAtObject;
  Handle<GameObject> cameraLookAt;
  Handle<GameObject> camaraLookAtTubeCenter;
  Vec3 cameraLookAtInitialPosition{0, 0, 0};
  Tween movement;
  Tween lookatmovement;
  bool started = false;
  bool paused = false;
  bool isRewinding = false;
  bool died = false;
  bool IsHeadstarting = false;
  float currentGameTime = 0;
  int playerScore = 0;
  Vec3 lastPos{0, 0, 0};
  Vec3 offset{0, 0, 0};
  Handle<ParticleEffect> boost;
  Handle<GameObject> BoostParent;
  float threshold = 0.39f;
  bool playedBoost = false;
  Handle<Body> rigidbody;
  Placement obj;
  Handle<ObstacleSpawner> oS;
  Handle<GameManager> gM;
  // Set by the application in developer mode: the desktop steering formulas apply.
  bool developerHost = false;

  // ---- contacts and the end of a run ----
  std::vector<Handle<Quest>> quests;
  bool invincible = false;
  bool isTrailer = false;
  Handle<GameObject> effect;
  Handle<GameObject> commonEffect, uncommonEffect, rareEffect, epicEffect, legendaryEffect;
  Handle<GameObject> explode;
  Handle<GameObject> conffeti;
  Handle<GameObject> fade;
  Handle<Text> questComplete;
  Handle<Text> CoinText, GemText, candyText;
  Handle<Text> coinsGatheredText;
  Handle<Text> ScoreText;
  int currentLevelCoins = 0;
  int currentLevelGems = 0;
  int halloweenCandyGot = 0;
  int fishCaught = 0;
  bool gotAChestOnCampaign = false;
  bool gotToHalloweenEnd = false;
  bool halloweenStarted = false;  // an event run was started (its end screen follows its end)
  bool gotToCampaignEnd = false;
  bool revived = false;
  Handle<GameObject> gameoverUICanvas, gameOverUICanvasNoSkin, gameoverUICanvasCampaign, gameOverUICanvasNoSkinCampaign,
      reviveCanvas, rewardSkinCampaignCanvas;
  Handle<GameOverUIAnimations> gameOverAnimations, gameOverAnimationsNoSkin, gameOverAnimationsCampaign,
      gameOverAnimationsNoSkinCampaign;
  Handle<Button> useSkin, useSkinCampaign, noButton;
  Handle<GameObject> goBackBlockerTutorial, home;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider& other) override;

  // ---- movement operations ----
  void resetSensibility();
  void KillMovementRelated();
  void killTweens();
  void resetPosition();
  void enableColliderFinal();
  void enableCollider();
  void enDontGoTh();
  void canPlayBoostAgain();

  // ---- contact and end-of-run operations ----
  // The contact entry point; the tunnelling guard sends its ray hits here too.
  void handleContact(Collider& other);
  // Whether touching this object would end the run (the contact table read without acting).
  static bool killsOnContact(const GameObject& o);
  // The results' play time: whole minutes, then the seconds in two digits ("1:05").
  static std::string playTimeText(float seconds);
  // What the last fatal contact touched.
  Handle<GameObject> lastFatalContact;
  void addCoin(int coins);
  void addGem(int gems);
  void StageReachedPlayer(int score);
  void restartPlayer();
  void instantiateSkinAgain();
  void PostReviveGameOver();
  void GameOver();
  void test();
  void CampaignChecks();
  void HalloweenEvent();
  // The end of a campaign map, and the Halloween map's end or a death in the event.
  void CampaignEnding(GameObject& contacted);
  void HalloweenEnding(GameObject& contacted);
  void SetGameOverOnLevelUp();
  void SetCampaignMenuAfterGameOver();
  void GivePlayerCandy();
  std::vector<bool> CheckCandiesOfMap(const std::vector<Handle<GameObject>>& candies) const;
  void GotAChestCampaign();
  void ChestAchievement();
  void ActivateConffeti();
  void DeactivateConffeti();
  void DisableQuestComplete();
  void disableQuestText();
  void RemoveObstacle();
  Routine DeactivateMap(Handle<GameObject> map, float sec);

  // The glow of the first rarity list of the skins store that holds this skin; none for others.
  GameObject* rarityEffectFor(int skin) const;
  // The device buzzes when the "vibration" setting is on (and something can vibrate).
  void vibrate();

  // The run's score as the score label shows it (0 when there is none).
  int currentScore() const;

 private:
  void steer();
  void limitToTube();
  void limitLookAt();
  void endHeadstartIfDue();
  void swimAndBoost(float dx, float dy);
  bool steeringOnRealTime() const;
  void fatalContact(GameObject& other);
  struct ContactRow {
    std::string_view tag;
    void (*run)(PlayerController&, Collider&, GameObject&);
    bool continues;  // handling goes on to the rows below (and so to the fatal test)
  };
  // The contact table, in its order.
  static std::span<const ContactRow> contactRows();
  void sectionEnded(GameObject& end);
  void halloweenMapEnded(GameObject& marker);
  void campaignMapEnded(GameObject& marker);
  void stopTheRun();
  void disableBodyAndFreeze();
  void pickup(GameObject& other);
  void markerFollowsFish(GameObject& marker);
  void playEffectAt(GameObject& fx, const Vec3& position);
  // The store's rarity effect of a caught fish, played where it was caught.
  void spawnExplosion();
  void setSkinVisible(bool visible);
  void endOfRunScreens();
  void hideResultsScreens(bool showEndlessNoSkin);
  void hideObject(const Handle<GameObject>& g);
  // Runs a goal hook on every quest that is counting, saves the progress, then checks each.
  template <class Hook>
  void questHooks(Hook hook);
  // A goal reached completes its quest and shows the banner.
  void questCheck(Quest& quest);
};

}  // namespace marevo
