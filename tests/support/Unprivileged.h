// Runs part of a test as a user whose file rights apply (tests often run as root, for whom a
// read-only file is writable all the same).
#pragma once

#include <filesystem>
#include <functional>

namespace marevo::test {

class Unprivileged {
 public:
  // When running as root: gives `tree` (and everything in it) to the unprivileged user and lets
  // that user reach it through its parent folders.
  static void hand(const std::filesystem::path& tree);
  // In a forked child: becomes the unprivileged user when running as root.
  static bool become();
  // Runs `body` in a forked child as that user; its result, or -1 when the child failed.
  static int run(const std::function<int()>& body);
};

}  // namespace marevo::test
