// The games service the game reports achievement progress to. The game holds one instance at a
// time (use/current); with none in use, reports are dropped with a debug line.
#pragma once

#include <string>
#include <string_view>

namespace marevo {

class GamesService {
 public:
  virtual ~GamesService() = default;

  // Progress as current out of goal: current / goal x 100 percent, capped at complete.
  void reportProgress(std::string_view achievement, int current, int goal);
  // Progress in percent (0 to 100). A value lower than the recorded one does not lower it.
  virtual void reportPercent(std::string_view achievement, double percent) = 0;
  // The recorded progress in percent (0 when never reported).
  virtual double progress(std::string_view achievement) const = 0;
  bool unlocked(std::string_view achievement) const { return progress(achievement) >= 100.0; }

  static void use(GamesService* service);
  static GamesService* current();
};

}  // namespace marevo
