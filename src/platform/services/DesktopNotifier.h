// What shows a notification that has come due: the desktop's notification service.
#pragma once

#include <string>

namespace marevo {

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // True once the desktop took the notification; false (logged) when it cannot be shown now.
  virtual bool show(const std::string& title, const std::string& text, const std::string& icon) = 0;
};

}  // namespace marevo
