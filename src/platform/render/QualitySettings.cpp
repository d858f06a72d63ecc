// One table of levels: adding a level is one more row here, not another switch elsewhere.
#include "platform/render/QualitySettings.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>

namespace marevo {

namespace {
// Holds the process-wide table of graphics levels, the selected index and a change counter.
// Lookups and edits go through one index check, and a refused edit leaves both table and counter
// alone. Code that follows the settings can remember the counter and reread the current level when
// it differs.
struct State {
  // Values follow the field order of QualityLevel. The last is a pixel count, so Medium allows 540
  // * 960 = 518400 pixels.
  std::array<QualityLevel, 3> levels{{
      {"Low", 0, false, 0.0f, false, 360 * 640},
      {"Medium", 2, false, 0.0f, true, 540 * 960},
      {"High", 2, true, 0.6f, true, 640 * 1138},
  }};
  int current = 2;
  std::uint64_t version = 0;
};
State& state() {
  static State s;
  return s;
}
bool validIndex(int i) { return i >= 0 && i < QualitySettings::levelCount(); }
}  // namespace

int QualitySettings::levelCount() { return static_cast<int>(state().levels.size()); }

const QualityLevel& QualitySettings::level(int index) {
  if (!validIndex(index)) {
    spdlog::warn("[render] no quality level {} (there are {}); read level 0", index, levelCount());
    return state().levels[0];
  }
  // The reference points into the live table, so a later setLevel or reset shows through it; copy
  // the level to keep a snapshot.
  return state().levels[static_cast<std::size_t>(index)];
}

int QualitySettings::indexOf(std::string_view name) {
  for (int i = 0; i < levelCount(); ++i)
    if (state().levels[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

void QualitySettings::setLevel(int index, const QualityLevel& values) {
  if (!validIndex(index)) {
    spdlog::warn("[render] no quality level {} to tune; use 0 to {}", index, levelCount() - 1);
    return;
  }
  const int aa = values.antiAliasing;
  if (aa != 0 && aa != 2 && aa != 4 && aa != 8) {
    spdlog::warn("[render] anti-aliasing takes 0, 2, 4 or 8 samples (got {}); level kept", aa);
    return;
  }
  if (!std::isfinite(values.bloomIntensity) || values.bloomIntensity < 0) {
    spdlog::warn("[render] bloom intensity must be 0 or more (got {}); level kept", values.bloomIntensity);
    return;
  }
  QualityLevel& l = state().levels[static_cast<std::size_t>(index)];
  // This must be a copy, because the assignment below overwrites the name in the table. Restoring
  // it keeps indexOf() finding the level whatever name the caller passed.
  const std::string name = l.name;
  l = values;
  l.name = name;
  // Counts edits to any level, even one that is not current.
  ++state().version;
}

int QualitySettings::currentLevel() { return state().current; }

void QualitySettings::setCurrentLevel(int index) {
  if (!validIndex(index)) {
    spdlog::warn("[render] no quality level {}; use 0 to {} (kept {})", index, levelCount() - 1, state().current);
    return;
  }
  // Choosing the level already in use leaves the counter alone, so followers have nothing to redo.
  if (state().current == index) return;
  state().current = index;
  ++state().version;
}

std::uint64_t QualitySettings::version() { return state().version; }

void QualitySettings::resetToDefaults() {
  // A fresh State starts its counter at 0, so the old count is carried across: a reset at version
  // 7 gives 8, never a number a follower may already have seen.
  const std::uint64_t v = state().version;
  state() = State{};
  state().version = v + 1;
}

}  // namespace marevo
