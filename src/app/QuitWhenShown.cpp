// Watches one element by path and asks the game to quit once it has been shown long enough.
#include "app/QuitWhenShown.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace marevo {

bool QuitWhenShown::parse(const std::string& text, std::string& path, std::int64_t& afterFrames) {
  const auto at = text.rfind('@');
  if (at == std::string::npos) {
    path = text;
    afterFrames = 0;
    return !path.empty();
  }
  path = text.substr(0, at);
  const char* b = text.data() + at + 1;
  const char* e = text.data() + text.size();
  auto [p, ec] = std::from_chars(b, e, afterFrames);
  return !path.empty() && b != e && ec == std::errc() && p == e && afterFrames >= 0;
}

void QuitWhenShown::update() {
  GameObject* g = Engine::current().find(path);
  const bool shown = g && g->activeInHierarchy();
  if (shownFor_ < 0 && !shown) return;
  ++shownFor_;
  if (shownFor_ < afterFrames) return;
  spdlog::debug("[app] {} has been shown for {} frames; quitting", path, shownFor_);
  Engine::current().requestQuit();
}

}  // namespace marevo
