// Exclusive temporary files, atomic replacement and private permissions.
#include "platform/storage/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace marevo {

namespace fs = std::filesystem;

// Replaces files whole, reads them within a size limit and keeps them private to the user.
// createTemporary makes a hidden file beside the target, so that writeAtomically can rename it
// into place within one folder. readSmall opens first and then examines the open descriptor, so
// the file it checks is the file it reads. The permission helpers only take rights away from
// existing files and folders, and only from those the user owns.
int SafeFile::createTemporary(const fs::path& file, fs::path& temp) {
  static std::random_device rd;
  static constexpr char hex[] = "0123456789abcdef";
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string suffix;
    for (int i = 0; i < 16; ++i) suffix += hex[rd() % 16];
    temp = file.parent_path() / ("." + file.filename().string() + ".tmp-" + suffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // A taken name is the one failure that a new random suffix can cure; other errors end the
    // attempts at once.
    if (errno != EEXIST) {
      spdlog::error("[storage] cannot create a temporary file for {}: {}", file.string(), std::strerror(errno));
      return -1;
    }
  }
  spdlog::error("[storage] cannot create a temporary file for {}: every name was taken", file.string());
  return -1;
}

bool SafeFile::writeAtomically(const fs::path& file, std::string_view data) {
  fs::path temp;
  const int fd = createTemporary(file, temp);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    // write may accept less than it was offered: of 10000 bytes it might take 4096, and the next
    // round then offers the remaining 5904.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The data is flushed before the rename, or a crash could leave the final name pointing at
  // incomplete contents.
  const bool good = done == data.size() && ::fsync(fd) == 0;
  // Kept now because close and unlink may overwrite errno before it is logged.
  const int writeErrno = errno;
  ::close(fd);
  if (!good) {
    ::unlink(temp.c_str());
    spdlog::error("[storage] writing {} failed: {}", file.string(), std::strerror(writeErrno));
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(temp.c_str());
    spdlog::error("[storage] cannot move {} into place: {}", file.string(), std::strerror(renameErrno));
    return false;
  }
  return true;
}

std::optional<std::string> SafeFile::readSmall(const fs::path& file, size_t limit) {
  // O_NONBLOCK keeps the open from hanging on a named pipe without a writer, which the
  // regular-file check then refuses.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ELOOP) spdlog::error("[storage] {} is a link; refused", file.string());
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    spdlog::error("[storage] {} is not a regular file; refused", file.string());
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    spdlog::error("[storage] {} is larger than {} bytes; refused", file.string(), limit);
    return std::nullopt;
  }
  std::string out;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // Another process may append after the size was checked, so the limit is applied again to the
    // bytes really read.
    if (out.size() > limit) {
      ::close(fd);
      spdlog::error("[storage] {} grew past {} bytes while read; refused", file.string(), limit);
      return std::nullopt;
    }
  }
  ::close(fd);
  return out;
}

bool SafeFile::makePrivateDirectory(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    if (error) *error = ec.message();
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    if (error) *error = "not a folder";
    return false;
  }
  struct stat st {};
  // The mask only removes bits: 0755 becomes 0700, while 0555 becomes 0500 and gains no write
  // right.
  if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
    ::chmod(dir.c_str(), st.st_mode & 0700);
  return true;
}

void SafeFile::makePrivateFile(const fs::path& file) {
  // O_EXCL makes this succeed only for a new file. An existing one falls through to lstat, which
  // examines a link itself, so the target of a link is not changed.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
    ::chmod(file.c_str(), st.st_mode & 0600);
}

bool SafeFile::writable(const fs::path& dir, const fs::path& file) {
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
  struct stat st {};
  // A missing file is acceptable because the folder was already found writable; any other stat
  // failure counts as not writable.
  if (::stat(file.c_str(), &st) != 0) return errno == ENOENT;
  return ::access(file.c_str(), W_OK) == 0;
}

}  // namespace marevo
