// The installed analytics service and its JSON-lines recorder.
#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace marevo {

namespace {
// Passes game events to one process-wide service and offers a recorder that appends each event to
// a file as a line of JSON. The static calls go through send(), which drops the event when no
// service is installed or it is disabled. The pointer is not owned, so whoever installs a service
// keeps it alive.
Analytics* installed = nullptr;

void send(std::string_view kind, std::string_view name, std::optional<std::int64_t> value) {
  if (installed && installed->enabled()) installed->record(kind, name, value);
}

std::string utcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}
}  // namespace

Analytics* Analytics::current() { return installed; }
void Analytics::install(Analytics* analytics) { installed = analytics; }

void Analytics::levelStart(std::string_view name) { send("level_start", name, std::nullopt); }
void Analytics::levelComplete(std::string_view name, std::optional<std::int64_t> score) {
  send("level_complete", name, score);
}
void Analytics::levelFail(std::string_view name) { send("level_fail", name, std::nullopt); }
void Analytics::customEvent(std::string_view name) { send("custom", name, std::nullopt); }

JsonLinesAnalytics::JsonLinesAnalytics(std::string file) : file_(std::move(file)) {}

void JsonLinesAnalytics::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  spdlog::info("[analytics] {}", on ? "recording usage events" : "stopped; no more events are recorded");
}

void JsonLinesAnalytics::record(std::string_view kind, std::string_view name, std::optional<std::int64_t> value) {
  // Once the size limit is hit, full_ stays set for the life of this object.
  if (!enabled_ || file_.empty() || full_) return;
  nlohmann::ordered_json line;
  line["time"] = utcNow();
  line["kind"] = std::string(kind);
  line["name"] = std::string(name);
  if (value) line["value"] = *value;
  // Invalid UTF-8 in a name is replaced, where the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Opened anew for each event and appended to. A new file is readable by its owner only, and a
  // symbolic link as the last path component is refused.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    spdlog::warn("[analytics] cannot write {}", file_);
    return;
  }
  struct stat st {};
  // Counts the new line before writing, so this event is dropped rather than exceed the limit.
  if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) + text.size() > kMaxBytes) {
    full_ = true;
    spdlog::warn("[analytics] {} is full; no more events are recorded", file_);
  } else if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    spdlog::warn("[analytics] an event could not be written to {}", file_);
  }
  ::close(fd);
  spdlog::debug("[analytics] {} {}", kind, name);
}

}  // namespace marevo
