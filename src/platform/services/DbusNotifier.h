// Desktop notifications through the freedesktop notifications interface
// (org.freedesktop.Notifications on the session bus), over libdbus. Without a session bus or
// without a notification service on it, show() logs once and returns false; nothing else fails,
// and the bus is not asked again for a few minutes (a call can wait for an answer up to 2 s).
#pragma once

#include <chrono>
#include <string>

#include "platform/services/DesktopNotifier.h"

struct DBusConnection;

namespace marevo {

class DbusNotifier : public DesktopNotifier {
 public:
  // `appName` is shown by the desktop as the sender.
  explicit DbusNotifier(std::string appName = "Marevo");
  ~DbusNotifier() override;
  DbusNotifier(const DbusNotifier&) = delete;
  DbusNotifier& operator=(const DbusNotifier&) = delete;

  bool show(const std::string& title, const std::string& text, const std::string& icon) override;

 private:
  bool connect();
  std::string appName_;
  DBusConnection* bus_ = nullptr;
  bool warned_ = false;
  std::chrono::steady_clock::time_point retryAfter_{};
};

}  // namespace marevo
