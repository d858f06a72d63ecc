// What the player controller asks of the run's other parts (game manager, score, spawner,
// creatures), in one place, each call a no-op while that part is missing from the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace marevo {

class Animator;
class GameObject;
class Text;
class Transform;

struct PlayerRunLink {
  // ---- game manager ----
  static Transform* tube();
  static bool pauseButtonInteractable();
  static void setPauseButtonInteractable(bool value);
  static Animator* skinAnimator();
  static float currentAnimatorSpeed();
  static void stopPlayerHeadstart();
  static void setMusicTime(float seconds);
  // The music track 3 s back (not below 0), then faded to silence over 0.5 s of real time.
  static void musicBackAndFade();
  static std::string stageLabel();
  static void clearStageLabel();
  static bool playingCampaign();
  static bool playingHalloweenEvent();
  static int currentCampaignMap();
  static GameObject* shieldObject();
  static void showTrailSpecialPart(bool shown);
  static void continueGame();
  static bool doubleXp();
  static void setPlayTime(const std::string& text);
  static void addSecondsWithoutAd(float seconds);
  static void hideStartingPowerups();
  static void hideGameInterface();
  static void pauseColorTweens();
  static void killColorTweens();
  static void mainMenu(bool restarting);
  static void interstitialAdCheck();
  // The music from its start at the volume the options chose.
  static void restartMusic();
  // Menu hidden, campaign map menu shown; returns the selected map's number (1-based), 0 without one.
  static int showCampaignMenu();
  static void hideCampaignMenu();
  static void selectLastReachedMap();
  // The campaign manager records map number mapNumber as completed.
  static void campaignMapComplete(int mapNumber);
  // The campaign end screen over the map menu.
  static void showCampaignEndMenu(bool shown);
  // The event map a contact lies on: its index and its candies in flag order; false off one.
  static bool halloweenMapOf(GameObject& contacted, int& mapId, std::vector<Handle<GameObject>>& candies);
  // The event manager stores the map's candy flags and saves.
  static void halloweenMapCompleted(int mapId, const std::vector<bool>& flags);
  // The event's end screen.
  static void showHalloweenEndMenu();
  // The quests screen is open (the results wait for it to close).
  static bool questsShowing();
  static void hideMagnetIndicator();
  // The preview stage's effect and skin model hidden where present.
  static void hidePreviewSkin();
  // The skin shown on the preview stage (the game manager's ChangeSkin).
  static void previewSkin(int skin);

  // ---- score ----
  static void stopScore(Text* scoreLabel);

  // ---- obstacle spawner ----
  // Where stage 2 or 3 begins along the run (never, without a spawner).
  static float stageDistance(int stage);
  static void spawnSectionsNow();
  static void spawnSectionsLater();
  static void obstacleRemoved();

  // ---- creatures ----
  static void startPenguinBarrage(GameObject& barrage);
  static void springSharkTrap(GameObject& trap);
  static void springTrap(GameObject& trap);
  static void followFish(GameObject& marker);
};

}  // namespace marevo
