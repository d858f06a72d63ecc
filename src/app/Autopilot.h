// The autopilot (--bot): plays as a player would, only through injected touches and clicks. It
// accepts the terms gate, presses play, steers away from what would end the run (LanePlanner
// chooses the lane), and quits after its runs (RunReporter writes their lines).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/LanePlanner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class Autopilot : public Behaviour<Autopilot> {
 public:
  int runs = 1;
  // "endless" presses the menu's play; "campaign" opens the map menu and plays `map` (1..60), or
  // with 0 the next map to play; "event" opens the event menu and plays `map` (1..6), or with 0
  // the last map open.
  std::string mode = "endless";
  int map = 0;
  // At the revive panel: "never" declines, "gems" pays when the gems are there, "ads" watches.
  std::string revive = "never";
  // Take the rewards popup's advertisement instead of declining it.
  bool watchAds = false;
  // Hold the fish here across the tube instead of choosing a way (pictures of a hard steer).
  std::optional<Vec2> heldLane;

  void update() override;
  int runsFinished() const { return finished_; }

 private:
  void steer();
  void lift();
  // The fish has stopped (dead, or at its map's end): notes how the run went.
  void snapshot();
  void endRun();  // counts the run; its line is RunReporter's
  // True while the revive panel, its advertisement or the revive itself holds the run.
  bool handleRevive();
  // Closes an advertisement on screen once it has run to its end; true while one shows.
  bool watchAdvertisement();
  void afterDeath();
  bool waited(double now);
  // Answers a tutorial panel as a player would; true while one is open.
  bool answerTutorials();
  // The menu onboarding's steps after the first map: read, then on; true while one shows.
  bool answerOnboarding();
  void acceptTerms();
  // In the campaign map menu: selects the map to play, then taps it again to start.
  void chooseMap();
  // The campaign end screen: the run is reported, then the next map or a replay.
  bool answerCampaignEnd(double now);
  // In the event menu: presses the map to play (the given one, or the last one open).
  void chooseEventMap();
  int eventMapToPlay() const;
  // The event's end screen: the run is reported, then the next map (once open) or a replay.
  bool answerEventEnd(double now);
  void startedRun();
  int mapToPlay() const;
  double mapTappedAt_ = -1;
  double tutorialSeenAt_ = -1;  // real time the open tutorial panel was first seen

  enum class Phase { Menu, CampaignMenu, EventMenu, Running, Dying, Done };
  Phase phase_ = Phase::Menu;
  int finished_ = 0;
  bool fingerDown_ = false;
  Vec2 finger_{540, 700};
  Vec2 lane_{0, 0};
  LanePlanner planner_;
  Vec2 lastFish_{0, 0};  // the fish across the tube on the last steering frame
  bool hadFish_ = false;
  double diedAtReal_ = 0;
  double seenAt_ = -1;
  double resultsAt_ = -1;
  bool onboardingRun_ = false;   // an endless player swimming map 1 because the menu asks for it
  bool mapCompleted_ = false;     // the campaign map of this run was swum to its end
  bool noAdvertisement_ = false;  // an advertisement asked for this run could not play
  int laneFrame_ = 0;
  bool reviving_ = false;      // a revive was asked for in this life
  bool answeredPanel_ = false;  // the revive panel of this life was answered
};

}  // namespace marevo
