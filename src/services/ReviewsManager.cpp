// The review routine and its in-game flow.
#include "services/ReviewsManager.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "platform/engine/Registration.h"
#include "platform/services/Analytics.h"

namespace marevo {

bool ReviewsManager::asksForReview(int level) {
  // Exact matches only: a jump from level 4 to 6 asks for nothing.
  return (level == 5 || level == 10 || level == 15 || level == 20) && !CloudVariables::RatedGame.get();
}

void ReviewsManager::awake() { registerInstance(reviewsManager, *this); }

void ReviewsManager::start() { reviewManager = true; }

// The number handed on is the stored XP cut to an int; it serves only as the marker in
// playReviewInfo.
void ReviewsManager::RequestAppReviews() { startRoutine(requestReview(static_cast<int>(CloudVariables::XP.get()))); }

Routine ReviewsManager::requestReview(int info) {
  // Asking for the flow: there is one whenever the panel exists.
  co_await NextFrame{};
  if (!reviewPanel) {
    spdlog::debug("[reviews] no review flow in this scene");
    co_return;
  }
  // Zero means that no request is under way, so a value of zero or less is raised to 1.
  playReviewInfo = info > 0 ? info : 1;
  co_await launchReviewFlow();
}

Routine ReviewsManager::launchReviewFlow() {
  if (GameObject* panel = reviewPanel.get()) panel->setActive(true);
  // Ends when the panel is closed or no longer exists; without the second test a panel destroyed
  // with its scene would keep the routine waiting for good.
  co_await WaitUntil{[this] { return !reviewPanel || !reviewPanel->activeSelf(); }};
  playReviewInfo = 0;
  Analytics::customEvent("review_request_android");
}

}  // namespace marevo
