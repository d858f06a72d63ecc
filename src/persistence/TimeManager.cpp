// Clock readings and the re-check of unconfigured timers.
#include "persistence/TimeManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/ui/Text.h"

namespace marevo {

// Keeps one stored clock reading that callers share until GetText takes the next. awake takes the
// first reading once the instance is registered, and the event test falls back to the device clock
// while no instance exists.
const DateTime TimeManager::epoch = DateTime::fromUnixMillisUtc(0);

void TimeManager::awake() {
  if (!registerInstance(sharedInstance, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
  GetText();
}

void TimeManager::GetText() { dateTime = DateTime::localNow(); }

bool TimeManager::IsInHalloweenEvent() {
  if (halloweenOverride) return *halloweenOverride;
  const TimeManager* clock = sharedInstance.get();
  return halloweenCalendar.contains(clock ? clock->getCurrentDateNow() : DateTime::localNow());
}

void TimeManager::startRechecks() {
  // CheckAgain schedules itself, so a second start would run two chains side by side.
  if (invoking) return;
  invoking = true;
  CheckAgain();
}

void TimeManager::CheckAgain() {
  if (wheelTime && wheelTime->text().empty() && wheelCheck) wheelCheck();
  if (questTime && questTime->text() == ". . ." && questCheck) questCheck();
  invoke("CheckAgain", 5.0f, &TimeManager::CheckAgain);
}

}  // namespace marevo
