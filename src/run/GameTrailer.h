// The trailer, a developer tool for filming the game: a run-like sequence where three fish swim
// in formation wearing changing skin-and-trail combinations while the stages' speeds and colours
// are raced through, with an orbiting camera showing them off. Started by
// GameManager::loadGameTrailer.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace marevo {

class VirtualCamera;

class GameTrailer : public Behaviour<GameTrailer> {
 public:
  static inline Handle<GameTrailer> gameTrailer;

  Handle<GameObject> trailerText;
  Handle<GameObject> fishTrailer;         // the formation, swaying behind the fish
  Handle<GameObject> rotateToShowSkins;   // what the orbit camera swings round
  Handle<GameObject> leftTrailerSkin, rightTrailerSkin, centerTrailerSkin;
  std::vector<Handle<GameObject>> leftSkinTrailCombo, rightSkinTrailCombo, centerSkinTrailCombo;
  Handle<GameObject> leftTrailerFish, rightTrailerFish, trailerFish;
  Handle<GameObject> cameraLookAt, cameraFollow;
  Handle<VirtualCamera> rotateCamara;
  // The finale's two skins, by catalogue number.
  int finalSkin = 24, finalSkin2 = 30;

  void awake() override;

  // Steps 4 to 6 of the start, once the game manager has set the run up.
  void begin();
  void ShowSkins();
  void Stage2Trailer();
  void TrailerStage3();
  void TrailerStage4();
  void TrailerStage5();
  void FinalSwitch();
  void FinalSwitch2();
  void PlayFishTrailerAnim();
  void ChangeAllSkinTrailCombos(int desiredPos);
  static void ActivateDesiredSkinTrailCombo(const std::vector<Handle<GameObject>>& skinTrailCombo,
                                            int desiredSkinTrail);
  void ResetPlayCameraToInitial();

 private:
  Routine SetSkin();
  void raceTo(int stage);
  void switchTo(int skin);
  float orbitAngle_ = 0;
};

}  // namespace marevo
