// Private, atomic, bounded files for the platform services.
#include "platform/services/ServiceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

namespace marevo {

namespace fs = std::filesystem;

namespace {

std::string timestamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

bool ServiceFiles::makePrivateFolder(const fs::path& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (!dir.parent_path().empty() && dir.parent_path() != dir && !makePrivateFolder(dir.parent_path())) return false;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return fs::is_directory(dir, ec);
}

bool ServiceFiles::writeAtomically(const fs::path& file, std::string_view data, std::string_view tag) {
  static std::atomic<unsigned> counter{0};
  if (!makePrivateFolder(file.parent_path())) {
    spdlog::error("[{}] cannot make the folder of {}", tag, file.string());
    return false;
  }
  // A name nobody else can have guessed, opened exclusively: a file or link planted under it
  // makes the write fail instead of following it.
  std::random_device rd;
  const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(getpid()) +
                                              "-" + std::to_string(++counter) + "-" + std::to_string(rd()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    spdlog::error("[{}] cannot write {}", tag, temp.string());
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool good = done == data.size() && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (good) fs::rename(temp, file, ec);
  if (!good || ec) {
    fs::remove(temp, ec);
    spdlog::error("[{}] writing {} failed", tag, file.string());
    return false;
  }
  return true;
}

std::optional<std::string> ServiceFiles::readLimited(const fs::path& file, std::size_t limit, std::string_view tag) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  const auto size = fs::file_size(file, ec);
  if (ec || size > limit) {
    spdlog::error("[{}] {} is larger than {} bytes; refused", tag, file.string(), limit);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    spdlog::error("[{}] cannot read {}", tag, file.string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<nlohmann::json> ServiceFiles::parseLimited(std::string_view text) {
  // Count the nesting outside strings before the parser sees it, so no file can make it recurse deep.
  std::size_t depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return std::nullopt;
    } else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

fs::path ServiceFiles::moveAside(const fs::path& file, std::string_view tag) {
  std::error_code ec;
  fs::path kept = file.string() + ".bad";
  if (fs::exists(kept, ec)) kept = file.string() + ".bad-" + timestamp();
  for (int n = 1; fs::exists(kept, ec); ++n) kept = file.string() + ".bad-" + timestamp() + "-" + std::to_string(n);
  fs::rename(file, kept, ec);
  if (ec) spdlog::error("[{}] cannot move {} aside: {}", tag, file.string(), ec.message());
  else spdlog::warn("[{}] {} could not be used; kept as {}", tag, file.string(), kept.string());
  return kept;
}

}  // namespace marevo
