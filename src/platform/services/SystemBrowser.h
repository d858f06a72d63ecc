// The system browser: opens a web page in the desktop's own browser. The game only ever opens
// fixed addresses from its settings; the opener is started with an argument vector (no shell)
// and is not waited for. Tests install a recording stand-in behind the same interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marevo {

class SystemBrowser {
 public:
  virtual ~SystemBrowser() = default;

  // Opens the page; false (with a log line) when the address is refused or no opener started.
  virtual bool OpenURL(std::string_view url) = 0;

  // The installed browser, or nullptr. The caller keeps ownership; nullptr uninstalls.
  static SystemBrowser* current();
  static void install(SystemBrowser* browser);
  // Opens through the installed browser; with none installed, logs and returns false.
  static bool open(std::string_view url);

  // An address the game may hand to an opener: http or https, printable ASCII without spaces,
  // and not starting with '-' (so it can never read as an option of the opener).
  static bool acceptableUrl(std::string_view url);
};

// Starts `xdg-open URL` (or the program named at construction) without a shell and without
// waiting; finished openers are reaped on the next call and when this object goes away.
class DesktopBrowser : public SystemBrowser {
 public:
  explicit DesktopBrowser(std::string opener = "xdg-open");
  ~DesktopBrowser() override;
  bool OpenURL(std::string_view url) override;

 private:
  void reapFinished();
  std::string opener_;
  std::vector<int> children_;
};

}  // namespace marevo
