// Keeps an object at its place relative to the fish along the run (fixed x and y), optionally
// turning to face it; the camera's far-plane blocker and the shark boss ride on it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace marevo {

class PlayerController;

class MoveAtPlayerRate : public Behaviour<MoveAtPlayerRate> {
 public:
  Handle<PlayerController> pC;
  bool followPlayer = true;
  float movementSpeed = 0;
  Vec3 offset{0, 0, 0};
  bool lookAtPlayer = false;
  // A follower placed far ahead in a section (the shark boss) waits where it stands until the fish
  // is this close, takes its place relative to the fish then, and rides along for escortDistance
  // units of the fish's travel before it lets the fish pass. 0: the place is taken at start and
  // kept for good (the far-plane blocker).
  float engageDistance = 0;
  float escortDistance = 0;

  void start() override;
  void update() override;

  void SpeedToPlayerSpeed();
  void GoToCampaignPosition();
  void GoToNormalPosition();
  void FollowPlayer() { followPlayer = true; }

  // The fish: the controller's object, or the stand-in fish of a scene without one.
  GameObject* fish() const;

 private:
  struct Running {
    Tween look;
    Running() = default;
    Running(const Running&) {}
    Running& operator=(const Running&) { return *this; }
  };
  Running running_;
  bool engaged_ = false;
  float engagedAtZ_ = 0;
  void engage(const Vec3& fishPosition);
};

}  // namespace marevo
