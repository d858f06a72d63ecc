// Test helper: a display for windowed tests. Uses DISPLAY when set; otherwise starts a private
// Xvfb for the test program (stopped at exit). False when neither is possible: the test skips.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace marevo::test {

class DisplaySession {
 public:
  static bool ensure() {
    static const bool available = start();
    return available;
  }

 private:
  static pid_t& server() {
    static pid_t pid = 0;
    return pid;
  }
  static void stop() {
    if (server() > 0) {
      kill(server(), SIGTERM);
      waitpid(server(), nullptr, 0);
      server() = 0;
    }
  }
  static bool start() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
      const int number = 140 + static_cast<int>((getpid() + attempt * 7) % 500);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (access(lock.c_str(), F_OK) == 0) continue;
      const std::string name = ":" + std::to_string(number);
      const pid_t pid = fork();
      if (pid < 0) return false;
      if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(xvfb, "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      for (int i = 0; i < 100; ++i) {
        if (access(socket.c_str(), F_OK) == 0) {
          server() = pid;
          std::atexit(stop);
          setenv("DISPLAY", name.c_str(), 1);
          return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // it gave up (display taken?)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    return false;
  }
};

}  // namespace marevo::test
