// The installed notification service.
#include "platform/services/NotificationService.h"

namespace marevo {

namespace {
// Holds one process-wide notification service as a plain pointer, which install replaces without
// deleting the old one.
NotificationService* installed = nullptr;
}

NotificationService* NotificationService::current() { return installed; }

void NotificationService::install(NotificationService* service) { installed = service; }

}  // namespace marevo
