// The system browser service and its desktop implementation over the desktop's opener.
#include "platform/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

extern char** environ;

namespace marevo {

namespace {
SystemBrowser* installed = nullptr;
}

SystemBrowser* SystemBrowser::current() { return installed; }

void SystemBrowser::install(SystemBrowser* browser) { installed = browser; }

bool SystemBrowser::open(std::string_view url) {
  if (!installed) {
    spdlog::info("[browser] no system browser; not opening {}", url);
    return false;
  }
  return installed->OpenURL(url);
}

bool SystemBrowser::acceptableUrl(std::string_view url) {
  if (url.size() > 2048) return false;
  if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
  for (char c : url) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

DesktopBrowser::DesktopBrowser(std::string opener) : opener_(std::move(opener)) {}

DesktopBrowser::~DesktopBrowser() {
  // Openers hand the page to the browser and end at once; wait for those still running so
  // none is left a zombie.
  for (int pid : children_) waitpid(pid, nullptr, 0);
}

void DesktopBrowser::reapFinished() {
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopBrowser::OpenURL(std::string_view url) {
  reapFinished();
  if (!acceptableUrl(url)) {
    spdlog::warn("[browser] refused to open an address that is not a plain web address");
    return false;
  }
  std::string page(url);
  char* argv[] = {opener_.data(), page.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    spdlog::warn("[browser] cannot open {}: no opener '{}' ({})", page, opener_, std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  spdlog::info("[browser] opening {}", page);
  return true;
}

}  // namespace marevo
