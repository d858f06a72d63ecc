// When the seasonal event runs: a yearly window of days (data/event.json, "from" and "to" as
// "MM-DD", both days included; a window may run over the new year). Read against the game's clock.
#pragma once

#include <string>

#include "persistence/DateTime.h"

namespace marevo {

class EventCalendar {
 public:
  int fromMonth = 0, fromDay = 0, toMonth = 0, toDay = 0;  // 0: no window, never on

  static EventCalendar load(const std::string& dataDir);
  // Throws ContentError naming the file, the JSON path and what was expected.
  static EventCalendar parse(const std::string& text, const std::string& file);
  bool contains(const DateTime& when) const;
  bool empty() const { return fromMonth == 0; }
};

}  // namespace marevo
