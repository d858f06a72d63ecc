// The local notification service as the settings see it: one call that cancels every scheduled
// notification. The scheduling side comes with the notifications themselves; until a service is
// installed the call has nothing to cancel.
#pragma once

namespace marevo {

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void DeleteAllNotifications() = 0;

  // The installed service, or nullptr when none is.
  static NotificationService* current();
  // The caller keeps ownership; pass nullptr to uninstall.
  static void install(NotificationService* service);
  // Cancels through the installed service, if any.
  static void cancelAll();
};

}  // namespace marevo
