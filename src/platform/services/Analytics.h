// Usage analytics: level start, complete and fail events and custom events. Nothing is recorded
// until the player's consent switches the service on; the game calls the static helpers, which
// drop events while no service is installed or it is off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marevo {

class Analytics {
 public:
  virtual ~Analytics() = default;

  // kind: "level_start", "level_complete", "level_fail" or "custom".
  virtual void record(std::string_view kind, std::string_view name, std::optional<std::int64_t> value) = 0;
  virtual void setEnabled(bool on) = 0;
  virtual bool enabled() const = 0;

  static Analytics* current();
  // The caller keeps ownership; nullptr uninstalls.
  static void install(Analytics* analytics);

  static void levelStart(std::string_view name);
  static void levelComplete(std::string_view name, std::optional<std::int64_t> score = std::nullopt);
  static void levelFail(std::string_view name);
  static void customEvent(std::string_view name);
};

// One JSON object per line in a file of the profile ({"time": ..., "kind": ..., "name": ...,
// "value": ...}), appended to a 0600 file that is only created by the first event after the
// player opted in. The file stops growing at a few megabytes.
class JsonLinesAnalytics : public Analytics {
 public:
  static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
  explicit JsonLinesAnalytics(std::string file);
  void record(std::string_view kind, std::string_view name, std::optional<std::int64_t> value) override;
  void setEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  bool enabled_ = false;
  bool full_ = false;
};

}  // namespace marevo
