// Watches the runs and prints one JSON line per run when its results come up: the same lines
// whoever plays (the autopilot, a player, a replay), since they read only the game's own state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace marevo {

struct RunReport {
  int run = 0;
  std::string mode = "endless";
  int score = 0;
  int stage = 1;
  int coins = 0;
  int gems = 0;
  double seconds = 0;
  bool revived = false;
  std::string hit;
  int map = 0;             // campaign and event: the map's number (the line carries it and "completed")
  bool completed = false;  // campaign and event: the map's end was reached
  int candies = 0;         // event: the candies the run brought home (none without the map's end)
  // The framing while it swam, when a framing monitor watches: percent of frames with the fish in
  // view, and the longest time an opaque surface hid it (seconds).
  std::optional<double> inView;
  double hiddenMax = 0;
  std::string json() const;
};

class RunReporter : public Behaviour<RunReporter> {
 public:
  // Where report lines go (standard output in the game).
  std::function<void(const std::string&)> emit;

  void update() override;
  int reported() const { return reported_; }

 private:
  enum class Phase { Idle, Swimming, Dead };
  // What the run came to, read when the fish stops: a campaign run's counters are cleared when
  // its end screen opens over the map menu.
  void snapshot();
  Phase phase_ = Phase::Idle;
  RunReport report_;
  int reported_ = 0;
  int stage_ = 1;
  double startedAt_ = 0;
  double diedAt_ = 0;
};

}  // namespace marevo
