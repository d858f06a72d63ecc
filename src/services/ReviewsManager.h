// The review request at new levels 5, 10, 15 and 20 while the game is not rated. On this desktop
// there is no platform review dialog: the request shows the game's own panel (rate now, later,
// never), and the flow counts as launched once the player has answered it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace marevo {

class ReviewsManager : public Behaviour<ReviewsManager> {
 public:
  static inline Handle<ReviewsManager> reviewsManager;
  Handle<GameObject> reviewPanel;  // the review flow's stand-in
  int playReviewInfo = 0;          // the level of the request under way (0: none)
  bool reviewManager = false;      // the review client, made at start

  void awake() override;
  void start() override;
  void RequestAppReviews();
  // A level newly reached on the results screen asks for a review at 5, 10, 15 and 20.
  static bool asksForReview(int level);

 private:
  Routine requestReview(int level);
  Routine launchReviewFlow();
};

}  // namespace marevo
