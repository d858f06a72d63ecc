// The cooldowns of the two daily timers (data/cooldowns.json): hours, minutes and seconds each.
// Validated when loaded: the "h:m:s" text the timers build from them must read back as a
// duration above zero.
#pragma once

#include <string>

namespace marevo {

struct Cooldown {
  int hours = 24;
  int minutes = 0;
  int seconds = 0;
};

struct CooldownTable {
  Cooldown wheel;
  Cooldown quests;

  static CooldownTable load(const std::string& dataDir);
  static CooldownTable parse(const std::string& text, const std::string& file);
};

}  // namespace marevo
