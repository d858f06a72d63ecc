// Counts the revive offer down in real time and ends the run when it runs out.
#include "run/ReviveCountdown.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Text.h"
#include "world/player/PlayerController.h"

namespace marevo {

// Restarts a countdown on each opening, runs it down in unscaled time and calls GameOver on the
// player once it is spent. Closing the panel clears the running flag, so a revive taken in time
// never reaches that call.
void ReviveCountdown::onEnable() {
  timerIsRunning = true;
  timeRemaining = kSeconds;
  if (Text* t = timeText.get()) t->setText(std::to_string(static_cast<int>(kSeconds)));
}

void ReviveCountdown::onDisable() { DisableCountDown(); }

void ReviveCountdown::DisableCountDown() {
  timerIsRunning = false;
  timeRemaining = 0;
}

void ReviveCountdown::update() {
  if (!timerIsRunning) return;
  if (AdNetwork* ads = AdNetwork::current(); ads && ads->isShowing()) return;
  if (timeRemaining > 0) {
    timeRemaining -= Engine::current().unscaledDeltaTime();
    // Rounds up to whole seconds: 9.98 left shows 10 and 0.4 left shows 1.
    if (Text* t = timeText.get()) t->setText(std::to_string(static_cast<int>(std::floor(timeRemaining + 1))));
    return;
  }
  timeRemaining = 0;
  // Cleared before GameOver, so one opening ends the run at most once.
  timerIsRunning = false;
  spdlog::info("[revive] Time has run out!");
  if (PlayerController* pc = PlayerController::playerController.get()) pc->GameOver();
}

}  // namespace marevo
