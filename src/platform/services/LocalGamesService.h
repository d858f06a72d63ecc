// The games service kept on this device: achievement progress in a small JSON file of the
// profile ({"fish1": 100, "fish5": 40, ...}), written to a temporary file and renamed on every
// change. A file that cannot be read as such is set aside and progress starts from none.
#pragma once

#include <map>
#include <string>

#include "platform/services/GamesService.h"

namespace marevo {

class LocalGamesService : public GamesService {
 public:
  // An empty path keeps progress in memory only.
  explicit LocalGamesService(std::string file = {});

  void reportPercent(std::string_view achievement, double percent) override;
  double progress(std::string_view achievement) const override;
  const std::map<std::string, double, std::less<>>& all() const { return progress_; }

 private:
  void load();
  void write() const;

  std::string file_;
  std::map<std::string, double, std::less<>> progress_;
};

}  // namespace marevo
