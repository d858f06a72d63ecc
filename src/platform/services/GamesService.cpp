// Achievement reports as percentages; the service in use.
#include "platform/services/GamesService.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace marevo {

namespace {
// Turns counted progress into a percentage for the concrete service and holds the pointer to the
// service in use. The pointer starts null and is not owned, so whoever calls use() clears it
// before destroying the service.
GamesService* gCurrent = nullptr;
}

std::string_view statusName(GamesStatus s) {
  switch (s) {
    case GamesStatus::Success: return "Success";
    case GamesStatus::NotAuthenticated: return "NotAuthenticated";
    case GamesStatus::BadInput: return "BadInput";
    case GamesStatus::InternalError: return "InternalError";
  }
  return "InternalError";
}

void GamesService::reportProgress(std::string_view achievement, int current, int goal) {
  if (goal <= 0) {
    spdlog::warn("[games] achievement '{}' reported with goal {}; a goal must be positive", achievement, goal);
    return;
  }
  // Multiplying by 100.0 first keeps the fraction: 3 of 8 gives 37.5, while 12 of 8 is capped at
  // 100.
  const double percent = std::clamp(100.0 * static_cast<double>(current) / goal, 0.0, 100.0);
  reportPercent(achievement, percent);
}

void GamesService::use(GamesService* service) { gCurrent = service; }
GamesService* GamesService::current() { return gCurrent; }

}  // namespace marevo
