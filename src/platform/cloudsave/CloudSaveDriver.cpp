// Notification pump and end-of-frame commit.
#include "platform/cloudsave/CloudSaveDriver.h"

#include "platform/cloudsave/CloudSaveService.h"

namespace marevo {

// Pumps the service's queue each frame, and the coroutine begun in start() flushes when a frame
// ends; destruction flushes once more for a save still pending.
void CloudSaveDriver::start() { startRoutine(flushAtEndOfFrames()); }

void CloudSaveDriver::update() {
  if (auto* s = CloudSaveService::instance()) s->pump();
}

void CloudSaveDriver::onDestroy() {
  if (auto* s = CloudSaveService::instance()) s->flush();
}

Routine CloudSaveDriver::flushAtEndOfFrames() {
  for (;;) {
    co_await EndOfFrame{};
    if (auto* s = CloudSaveService::instance()) s->flush();
  }
}

}  // namespace marevo
