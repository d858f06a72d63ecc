/*
 * Finds a level by looking up where an amount of XP falls in a rising list of cumulative
 * thresholds, and writes the result into whichever labels and slider are bound. levelFor computes
 * without touching the screen, and both setUserLevel and AchievementsLevelSet build on it. The
 * thresholds must be in place first, usually through applyTable: with an empty list the level
 * stays at 1.
 */
#include "progression/LevelingSystem.h"

#include <spdlog/spdlog.h>

#include <string>

#include "persistence/CloudVariables.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelTable.h"
#include "services/AchievementReports.h"

namespace marevo {

void LevelingSystem::AchievementsLevelSet() {
  // levelFor reaches 30 with 29 thresholds, whereas returnUserLevel stops at 29, so the two are
  // not interchangeable here.
  const int shown = levelFor(CloudVariables::XP.get()).level;
  if (shown >= 5) AchievementReports::levelReached(shown);
}

namespace {
void write(const Handle<Text>& label, const std::string& text) {
  if (label) label->setText(text);
}
std::string whole(float v) { return std::to_string(static_cast<long long>(v)); }
}  // namespace

void LevelingSystem::applyTable(const LevelTable& table) {
  levelXPReq = table.levelXPReq;
  rewards = table.rewards;
}

void LevelingSystem::awake() { setUserLevel(); }

LevelingSystem::Shown LevelingSystem::levelFor(long long xp) const {
  Shown s;
  if (levelXPReq.empty()) return s;
  const auto& T = levelXPReq;
  const size_t n = T.size();
  const float x = static_cast<float>(xp);
  if (x < T[0]) {
    s.level = 1;
    s.next = 2;
    s.progress = static_cast<int>(xp);
    s.needed = static_cast<int>(T[0]);
    s.bar = x / T[0];
  } else if (x >= T[n - 1]) {
    s.top = true;
    s.level = static_cast<int>(n) + 1;
    s.next = 0;
    s.bar = 1;
  } else {
    // The search needs no end check, because x is known to be below the last threshold. With
    // thresholds 100, 250 and 450, 300 XP stops at i = 1: level 3, next 4, progress 50 of 200, bar
    // 0.25.
    size_t i = 0;
    while (!(x < T[i + 1])) ++i;
    s.level = static_cast<int>(i) + 2;
    s.next = static_cast<int>(i) + 3;
    s.progress = static_cast<int>(x - T[i]);
    s.needed = static_cast<int>(T[i + 1] - T[i]);
    s.bar = (x - T[i]) / (T[i + 1] - T[i]);
  }
  return s;
}

void LevelingSystem::setUserLevel() {
  // sumOfLevels(0) is 0, so the whole XP record goes into levelFor, as cumulative thresholds
  // require.
  const long long xp = CloudVariables::XP.get() - static_cast<long long>(sumOfLevels(0));
  const Shown s = levelFor(xp);
  const std::string lv = std::to_string(s.level);
  write(level, lv);
  write(levelfr, lv);
  write(levelru, lv);
  if (s.top) {
    write(levelProgress, "Max");
    write(levelNeededXP, "Max");
    write(levelNext, "Max");
  } else {
    write(levelProgress, std::to_string(s.progress));
    write(levelNeededXP, std::to_string(s.needed));
    write(levelNext, std::to_string(s.next));
  }
  if (slider) slider->setValue(s.bar);
}

int LevelingSystem::returnUserLevel(int xp) const {
  if (levelXPReq.empty()) return 1;
  const auto& T = levelXPReq;
  const float x = static_cast<float>(xp);
  if (x < T[0]) return 1;
  if (x >= T.back()) return static_cast<int>(T.size());
  size_t i = 0;
  while (!(x < T[i + 1])) ++i;
  return static_cast<int>(i) + 2;
}

// Adds the first clevel - 1 thresholds: if they begin 100, 250, then 3 gives 350. Both 1 and 2
// give the first threshold, and 0 or less gives 0.
float LevelingSystem::sumOfLevels(int clevel) const {
  float sum = 0;
  if (clevel >= 2) {
    for (int k = 0; k < clevel - 1 && k < static_cast<int>(levelXPReq.size()); ++k) sum += levelXPReq[k];
  } else if (clevel == 1 && !levelXPReq.empty()) {
    sum = levelXPReq[0];
  }
  spdlog::debug("[levels] sum of levels below {}: {}", clevel, whole(sum));
  return sum;
}

}  // namespace marevo
