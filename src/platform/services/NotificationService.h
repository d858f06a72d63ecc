// The local-notification service: channels, notifications scheduled for a fire time (returning
// an id) and cancelled by id. The game holds one instance at a time (install/current).
#pragma once

#include <cstdint>
#include <string>

namespace marevo {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 4;  // 4 = high
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string channel;
  std::int64_t fireTime = 0;  // seconds since the epoch
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  // The new notification's id (above 0), or 0 when it could not be scheduled (logged).
  virtual int send(const LocalNotification& notification) = 0;
  // Cancelling an id that is unknown or already delivered does nothing.
  virtual void cancel(int id) = 0;
  // The service's clock, in seconds since the epoch: fire times count from it.
  virtual std::int64_t now() const = 0;
  // Shows what has come due; returns how many were shown.
  virtual int deliverDue() = 0;

  // The installed service, or nullptr. The caller keeps ownership; nullptr uninstalls.
  static NotificationService* current();
  static void install(NotificationService* service);
};

}  // namespace marevo
