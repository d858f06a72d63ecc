// The stand-in advertisement: readiness by real time, the countdown and the close control.
#include "platform/services/LocalAdNetwork.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}

void LocalAdNetwork::awake() {
  if (AdNetwork::current() && AdNetwork::current() != this) {
    spdlog::warn("[ads] a second advertisement network was started; the first stays in use");
    return;
  }
  AdNetwork::install(this);
}

void LocalAdNetwork::onDestroy() { AdNetwork::uninstall(this); }

double LocalAdNetwork::now() const { return Engine::current().realTimeExact(); }

std::string LocalAdNetwork::resolve(std::string_view placementId) {
  return placementId.empty() ? std::string(kDefaultPlacement) : std::string(placementId);
}

void LocalAdNetwork::attachView(GameObject& standIn, Text& countdown, Button& close, Text* closeCaption) {
  standIn_ = standIn;
  countdown_ = countdown;
  close_ = close;
  closeCaption_ = closeCaption ? Handle<Text>(*closeCaption) : Handle<Text>();
  // The listener holds a handle and checks it on each click, so it does not rely on this object
  // living as long as the button.
  Handle<LocalAdNetwork> self(*this);
  close.onClick().addListener([self] {
    if (LocalAdNetwork* n = self.get()) n->close();
  });
  standIn.setActive(!showing_.empty());
}

void LocalAdNetwork::initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  // A repeated call updates the game id and test mode but keeps the first start time, so loading
  // does not begin again.
  if (initialized_) return;
  initialized_ = true;
  initializedAt_ = now();
  spdlog::debug("[ads] local network started for game {} (test mode {}, {})", gameId, testMode,
                fill == AdFill::NoFill ? "no fill"
                : fill == AdFill::Fail ? "every showing fails"
                                       : "filled");
}

double LocalAdNetwork::readyAt(const std::string& placement) const {
  if (!initialized_) return kNever;
  const auto it = readyAt_.find(placement);
  // A placement not shown yet counts from start-up: started at 12.0 with loadSeconds 1, it is
  // ready at 13.0.
  return it != readyAt_.end() ? it->second : initializedAt_ + loadSeconds;
}

bool LocalAdNetwork::isReady(std::string_view placementId) const {
  if (fill == AdFill::NoFill) return false;
  const std::string p = resolve(placementId);
  // The ready time can pass while the advertisement still runs, so the placement on show is ruled
  // out separately.
  if (p == showing_) return false;
  return now() >= readyAt(p);
}

bool LocalAdNetwork::bannerLoaded() const { return initialized_ && fill != AdFill::NoFill; }

void LocalAdNetwork::show(std::string_view placementId) {
  const std::string p = resolve(placementId);
  if (!showing_.empty()) {
    spdlog::warn("[ads] '{}' asked for while '{}' is showing; refused", p, showing_);
    return;
  }
  if (!isReady(p)) {
    const std::string message = "no advertisement ready for placement '" + p + "'";
    spdlog::info("[ads] {}", message);
    notify([&](AdListener& l) { l.onAdError(message); });
    // The error is followed by a Failed finish, so a listener waiting for the end of the showing
    // gets one here too.
    notify([&](AdListener& l) { l.onAdFinished(p, ShowResult::Failed); });
    return;
  }
  // Set before the Fail case, so a failed showing also costs a loading time; clearing announced_
  // lets update() report the placement ready again.
  readyAt_[p] = now() + loadSeconds;
  announced_[p] = false;
  if (fill == AdFill::Fail) {
    const std::string message = "the advertisement for '" + p + "' could not be played";
    spdlog::info("[ads] {}", message);
    notify([&](AdListener& l) { l.onAdError(message); });
    notify([&](AdListener& l) { l.onAdFinished(p, ShowResult::Failed); });
    return;
  }
  showing_ = p;
  remaining_ = adSeconds;
  refreshView();
  notify([&](AdListener& l) { l.onAdStarted(p); });
}

void LocalAdNetwork::close() {
  if (showing_.empty()) return;
  const std::string p = showing_;
  // Closing a 5 second advertisement after 3 seconds leaves 2, which is Skipped; at exactly 0 it
  // is Finished.
  const ShowResult result = remaining_ > 0 ? ShowResult::Skipped : ShowResult::Finished;
  // The state is cleared before the listeners are told, so one of them may start another placement
  // from its callback. The loading time now counts from the close, replacing the one set in
  // show().
  showing_.clear();
  remaining_ = 0;
  readyAt_[p] = now() + loadSeconds;
  announced_[p] = false;
  refreshView();
  spdlog::debug("[ads] '{}' {}", p, result == ShowResult::Finished ? "finished" : "skipped");
  notify([&](AdListener& l) { l.onAdFinished(p, result); });
}

void LocalAdNetwork::update() {
  if (!showing_.empty() && remaining_ > 0) {
    // Stopping at 0 does not end the showing; it stays up until close() is called.
    remaining_ = std::max(0.0f, remaining_ - Engine::current().unscaledDeltaTime());
    refreshView();
  }
  if (!initialized_ || fill == AdFill::NoFill) return;
  for (const std::string& p : placements) {
    if (announced_[p] || !isReady(p)) continue;
    // Marked before notifying: a listener that calls show() at once clears the mark again, and
    // setting it afterwards would lose the next announcement.
    announced_[p] = true;
    notify([&](AdListener& l) { l.onAdReady(p); });
  }
}

void LocalAdNetwork::refreshView() {
  const bool on = !showing_.empty();
  if (GameObject* g = standIn_.get(); g && g->activeSelf() != on) g->setActive(on);
  if (!on) return;
  // Rounded up, so 4.2 reads 5 and 0.3 reads 1; 0 appears only when the time is over.
  const int left = static_cast<int>(std::ceil(remaining_));
  if (Text* t = countdown_.get()) t->setText(countdownText ? countdownText(left) : std::to_string(left));
  if (Text* c = closeCaption_.get()) {
    const bool done = remaining_ <= 0;
    c->setText(closeText ? closeText(done) : std::string(done ? "Close" : "Skip"));
  }
}

}  // namespace marevo
