// Scripted presses: each one goes through the normal click routing on its frame.
#include "app/ScriptedPresses.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

bool parseScriptedPress(const std::string& text, ScriptedPress& out) {
  // Splits at the last '@', so the path may hold others: "A@b@120" gives "A@b" and 120.
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0 || at + 1 == text.size()) return false;
  std::int64_t frame = -1;
  const char* first = text.data() + at + 1;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, frame);
  // The number must reach the end of the text, so "120x" fails; out is written only after every
  // check has passed.
  if (ec != std::errc() || end != last || frame < 0) return false;
  out.path = text.substr(0, at);
  out.frame = frame;
  return true;
}

void ScriptedPresses::update() {
  // Counted before the comparison, so the first update is frame 1.
  ++frame_;
  for (const ScriptedPress& p : presses) {
    if (p.frame != frame_) continue;
    // A press gets one try on its exact frame; a miss is logged and not repeated.
    if (!Engine::current().ui().clickPath(p.path))
      spdlog::warn("[app] --press {}@{}: nothing clickable there on that frame", p.path, p.frame);
  }
}

}  // namespace marevo
