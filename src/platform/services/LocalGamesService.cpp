// Local achievement progress with its file.
#include "platform/services/LocalGamesService.h"

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace marevo {

namespace fs = std::filesystem;

namespace {

bool validId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

LocalGamesService::LocalGamesService(std::string file) : file_(std::move(file)) { load(); }

void LocalGamesService::load() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  bool good = doc.is_object();
  if (good) {
    for (const auto& [id, value] : doc.items()) {
      if (!validId(id) || !value.is_number() || value.get<double>() < 0 || value.get<double>() > 100) {
        good = false;
        break;
      }
      progress_[id] = value.get<double>();
    }
  }
  if (!good) {
    progress_.clear();
    const std::string aside = file_ + ".bad";
    fs::rename(file_, aside, ec);
    spdlog::error("[games] {} is not an achievement list; moved aside to {}, progress starts from none", file_, aside);
  }
}

void LocalGamesService::write() const {
  if (file_.empty()) return;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [id, value] : progress_) doc[id] = value;
  const std::string text = doc.dump();
  const std::string temp = file_ + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    spdlog::error("[games] cannot write {}", temp);
    return;
  }
  const bool good = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (good) fs::rename(temp, file_, ec);
  if (!good || ec) {
    fs::remove(temp, ec);
    spdlog::error("[games] achievements could not be written to {}", file_);
  }
}

void LocalGamesService::reportPercent(std::string_view achievement, double percent) {
  if (!validId(achievement)) {
    spdlog::warn("[games] refused an achievement id '{}'", achievement);
    return;
  }
  percent = std::clamp(percent, 0.0, 100.0);
  auto it = progress_.find(achievement);
  if (it != progress_.end() && it->second >= percent) return;  // progress never goes back
  progress_[std::string(achievement)] = percent;
  spdlog::debug("[games] achievement {} at {:.0f}%", achievement, percent);
  write();
}

double LocalGamesService::progress(std::string_view achievement) const {
  auto it = progress_.find(achievement);
  return it == progress_.end() ? 0.0 : it->second;
}

}  // namespace marevo
