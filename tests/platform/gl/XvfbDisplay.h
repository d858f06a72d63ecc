// A display for the windowed tests: the one in DISPLAY, or a private Xvfb started for this test
// program and stopped at exit. No display and no Xvfb: available() is false and tests skip.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace marevo::testing {

class XvfbDisplay {
 public:
  static bool available() {
    static XvfbDisplay display;
    return display.ok_;
  }

 private:
  XvfbDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      ok_ = true;
      return;
    }
    const std::string binary = find("Xvfb");
    if (binary.empty()) return;
    // Xvfb picks a free display itself and writes its number to the pipe once it is ready, so
    // test programs running side by side never race for one.
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                          "640x480x24",   "-nolisten",  "tcp",      nullptr};
    const bool spawned = posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
    close(fds[1]);
    if (!spawned) {
      pid_ = 0;
      close(fds[0]);
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
      stop();
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ok_ = true;
  }
  ~XvfbDisplay() { stop(); }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }
  static std::string find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
      const std::size_t end = dirs.find(':', start);
      const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const std::string full = dir + "/" + program;
      if (!dir.empty() && access(full.c_str(), X_OK) == 0) return full;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return {};
  }

  bool ok_ = false;
  pid_t pid_ = 0;
};

}  // namespace marevo::testing
