// The local notifications of this machine: a persistent queue in the profile
// ("notifications.sqlite": channels and scheduled notifications), delivered to the desktop when
// due, by the running game or by `marevo --deliver-notifications` run from a user timer while
// it is not running. A notification the desktop could not take stays queued for the next try.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/NotificationService.h"

namespace marevo {

class DesktopNotifier;
class SqliteDatabase;

class LocalNotificationQueue : public NotificationService {
 public:
  struct Pending {
    int id = 0;
    LocalNotification notification;
  };

  // The queue's database file; due notifications go to `notifier` (none: they wait). The clock
  // reads seconds since the epoch.
  explicit LocalNotificationQueue(const std::filesystem::path& file, DesktopNotifier* notifier = nullptr,
                                  std::function<std::int64_t()> clock = {});
  ~LocalNotificationQueue() override;

  void registerChannel(const NotificationChannel& channel) override;
  int send(const LocalNotification& notification) override;
  void cancel(int id) override;

  // Shows every notification due by now through the notifier, oldest first; returns how many
  // were shown. Shown ones leave the queue.
  int deliverDue() override;
  std::int64_t now() const override;
  // Every queued notification, by fire time.
  std::vector<Pending> pending() const;

 private:
  bool ready() const { return db_ != nullptr; }
  std::unique_ptr<SqliteDatabase> db_;
  DesktopNotifier* notifier_ = nullptr;
  std::function<std::int64_t()> clock_;
};

}  // namespace marevo
