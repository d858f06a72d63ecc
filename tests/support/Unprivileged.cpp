// Hands folders to the "nobody" user and drops to it in a child process.
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace marevo::test {

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;
}

void Unprivileged::hand(const fs::path& tree) {
  if (geteuid() != 0) return;
  std::error_code ec;
  (void)lchown(tree.c_str(), kNobody, kNobody);
  for (auto it = fs::recursive_directory_iterator(tree, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    (void)lchown(it->path().c_str(), kNobody, kNobody);
  // Passing through a folder needs its execute bit, so a parent of mode 0700 becomes 0711: it can
  // be crossed but still not listed.
  for (fs::path p = tree.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
    struct stat st {};
    if (stat(p.c_str(), &st) == 0 && (st.st_mode & 01) == 0) chmod(p.c_str(), st.st_mode | 0111);
  }
}

bool Unprivileged::become() {
  if (geteuid() != 0) return true;
  // The user id goes last, since the groups can no longer be changed once root's rights are gone.
  return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0;
}

int Unprivileged::run(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  // _exit skips the exit handlers and buffered output copied from the parent. Only the low 8 bits
  // of the result survive, and 120 means the drop failed.
  if (pid == 0) _exit(become() ? body() : 120);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace marevo::test
