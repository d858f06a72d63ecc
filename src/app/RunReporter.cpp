// Run lines: a run starts when the fish starts swimming, its time ends at its (last) death, and
// its line is written when a results screen first shows.
#include "app/RunReporter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

#include "app/FramingMonitor.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/Score.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// True only while the object and all its parents are active; a path that finds nothing counts as
// not shown.
bool shown(std::string_view path) {
  GameObject* g = Engine::current().find(path);
  return g && g->activeInHierarchy();
}

// Climbs to the topmost ancestor, so a contact with a nested child is reported under the name of
// the whole object it belongs to.
GameObject& rootOf(GameObject& g) {
  GameObject* r = &g;
  while (r->parent()) r = r->parent();
  return *r;
}

}  // namespace

std::string RunReport::json() const {
  nlohmann::ordered_json j;
  j["run"] = run;
  j["mode"] = mode;
  j["score"] = score;
  j["stage"] = stage;
  j["coins"] = coins;
  j["gems"] = gems;
  // One decimal is kept: 83.27 s becomes 832.7, rounds to 833 and is written as 83.3.
  j["seconds"] = std::round(seconds * 10) / 10;
  j["revived"] = revived;
  j["hit"] = hit;
  if (mode == "campaign" || mode == "event") {
    j["map"] = map;
    j["completed"] = completed;
  }
  if (mode == "event") j["candies"] = candies;
  // Without a framing monitor inView stays unset and both framing fields are left out, so a reader
  // can tell "not measured" from zero.
  if (inView) {
    j["inView"] = std::round(*inView * 100) / 100;
    j["hiddenMax"] = std::round(hiddenMax * 1000) / 1000;
  }
  return j.dump();
}

// Steps through Idle, Swimming and Dead by polling the game's state, at most one change of phase
// per update. Nothing moves while the player or the manager is absent.
void RunReporter::update() {
  PlayerController* pc = PlayerController::playerController.get();
  GameManager* gm = GameManager::gameManager.get();
  if (!pc || !gm) return;
  const double now = Engine::current().gameTimeExact();
  switch (phase_) {
    case Phase::Idle:
      if (pc->started && !pc->died) {
        phase_ = Phase::Swimming;
        startedAt_ = now;
        stage_ = 1;
      }
      break;
    case Phase::Swimming:
      if (gm->stages) {
        const std::string& banner = gm->stages->text();
        // Only a banner that begins with "Stage " counts: "Stage 3" skips six characters and gives
        // 3. Taking the maximum keeps the highest stage seen when the banner shows something else
        // or no number.
        if (banner.rfind("Stage ", 0) == 0) stage_ = std::max(stage_, std::atoi(banner.c_str() + 6));
      }
      if (pc->died || pc->gotToCampaignEnd || pc->gotToHalloweenEnd) {
        diedAt_ = now;
        // Needs diedAt_ set just before, as the run's seconds are worked out from it.
        snapshot();
        phase_ = Phase::Dead;
      }
      break;
    case Phase::Dead:
      if (!pc->died && !pc->gotToCampaignEnd && !pc->gotToHalloweenEnd && pc->started) {  // revived
        // startedAt_ and stage_ are kept, so the run goes on and its next end overwrites the
        // snapshot. Started at 10 s, dead at 40, revived at 45 and dead again at 70, it reports 60
        // seconds.
        phase_ = Phase::Swimming;
      } else if (shown("ResultsCanvas") || shown("ResultsSkinCanvas") || shown("ResultsCampaignCanvas") ||
                 shown("ResultsCampaignNoSkinCanvas") || shown("HalloweenEndCanvas")) {
        // Numbered here and not in snapshot(), which clears the report and may run several times
        // in one run.
        report_.run = ++reported_;
        if (FramingMonitor* framing = getComponent<FramingMonitor>()) {
          report_.inView = framing->run().inViewShare() * 100;
          report_.hiddenMax = framing->run().longestHidden;
          // Cleared once read, so the next run's framing figures do not include this one's.
          framing->resetRun();
        }
        if (emit) emit(report_.json());
        phase_ = Phase::Idle;
      }
      break;
  }
}

// Called only from update(), which has already checked that both the player and the manager exist.
void RunReporter::snapshot() {
  PlayerController* pc = PlayerController::playerController.get();
  GameManager* gm = GameManager::gameManager.get();
  RunReport& r = report_;
  r = RunReport{};
  r.mode = gm->playingCampaign ? "campaign" : gm->playingHalloweenEvent ? "event" : "endless";
  r.score = pc->currentScore();
  r.stage = stage_;
  r.coins = pc->currentLevelCoins;
  r.gems = pc->currentLevelGems;
  r.seconds = diedAt_ - startedAt_;
  r.revived = gm->revived;
  if (pc->lastFatalContact) r.hit = rootOf(*pc->lastFatalContact).name();
  if (r.mode == "campaign") {
    // Maps are counted from 0 in the game and from 1 in the line: map 0 is written as 1.
    r.map = gm->currentCampaignMap + 1;
    r.completed = pc->gotToCampaignEnd;
    // Replaces the stage read from the banner with the one that belongs to the map.
    r.stage = Score::campaignStageOf(gm->currentCampaignMap);
  }
  if (r.mode == "event") {
    r.map = gm->currentHalloweenMap + 1;
    r.completed = pc->gotToHalloweenEnd;
    r.candies = r.completed ? pc->halloweenCandyGot : 0;
  }
}

}  // namespace marevo
