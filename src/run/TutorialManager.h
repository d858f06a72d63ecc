// The game teaching itself in a run: the steering hint, the power-up tutorials (each button's
// first appearance pauses the run and gives one free unit) and the five in-run tutorials that
// freeze the run and show the object they explain through their own camera.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace marevo {

class LevelingSystem;
class Transform;
class VirtualCamera;

class TutorialManager : public Behaviour<TutorialManager> {
 public:
  static inline Handle<TutorialManager> tutorialManager;
  static constexpr float kTutorialPanelOrder = 54, kTutorialButtonOrder = 55;

  Handle<VirtualCamera> tutorialCamera;
  Handle<GameObject> coinsTutorial, chestTutorial, sharkTutorial, octopusTutorial, skinTutorial;
  Handle<GameObject> movementTutorial;
  Handle<GameObject> shieldTutorial, magnetTutorial, headStartTutorial;
  // The power-up buttons of the starting panel.
  Handle<GameObject> shield, magnet, headstart;
  int level = 1;
  Handle<GameObject> blockEverything;
  Handle<GameObject> previousParent;
  bool onTutorial = false;
  // Gives the player's level for the record's XP (the scene's own when unset); without one the
  // player counts as level 1.
  Handle<LevelingSystem> levelingSystem;

  void awake() override;
  void start() override;

  void CheckAllTutorials();
  void MagnetTutorial();
  void HeadStartTutorial();

  void CoinsTutorial(Transform& t);
  void ChestTutorial(Transform& t);
  void SharkTutorial(Transform& t);
  void OctopusTutorial(Transform& t);
  void SkinTutorial(Transform& t);
  void ContinueGame();

  // 0 shield, 1 magnet, 2 head start; anything else does nothing.
  void TutorialPowerUpUsed(int powerup);

  void BlockEverything(GameObject& objectToChange);
  void SetEverythingNormal(GameObject& objectToChange);
  void SetMovementTutorialTrue();
  void SetMovementTutorialFalse();
  void SetInteractablePauseButton();

  // True while a tutorial panel (the basic one included) or the count-in after an in-run panel
  // is on screen. Another tutorial waits for it, and the run resumes only once none is left.
  bool TutorialShowing() const;

 private:
  void powerUpTutorial(int powerup);
  void showInRunTutorial(const Handle<GameObject>& panel, Transform& t);
  Routine continueRoutine();
  bool panelShown() const;
  bool countingIn = false;
};

}  // namespace marevo
