// Helpers for the tween tests: exact binary frame steps, a float tween on a plain variable, and a
// log capture to tell a quiet run from one that warned.
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace marevo::tweentest {

// 1/64 s is exact in binary, so tween clocks land on the times the tests name.
inline constexpr double kFrame = 1.0 / 64;

inline void frames(Engine& engine, int count, double dt = kFrame) {
  for (int i = 0; i < count; ++i) engine.frame(dt);
}

inline Tween floatTween(float& x, float end, float duration) {
  return Tweens::to([&x] { return x; }, [&x](float v) { x = v; }, end, duration);
}

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)), previous_(spdlog::default_logger()) {
    sink_->set_pattern("%l %v");
    auto logger = std::make_shared<spdlog::logger>("tween-test", sink_);
    logger->set_level(spdlog::level::debug);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const { return sink_->last_formatted(); }
  int warnings() const {
    int n = 0;
    for (const auto& l : lines())
      if (l.rfind("warning", 0) == 0 || l.rfind("error", 0) == 0) ++n;
    return n;
  }
  bool contains(std::string_view part) const {
    for (const auto& l : lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace marevo::tweentest
