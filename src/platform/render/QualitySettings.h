// The graphics levels "Low", "Medium" and "High": the current level, and per level the
// anti-aliasing samples and the camera effects (bloom on/off and intensity, contrast stretch).
// Process-wide; CameraEffects components follow the current level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marevo {

struct QualityLevel {
  std::string name;
  int antiAliasing = 0;  // as a sample count: 0 (off), 2, 4 or 8 (the window smooths edges for any above 0)
  bool bloom = false;
  float bloomIntensity = 0.0f;
  bool contrastStretch = false;
  // Most pixels the 3D view is drawn at; a bigger window gets a scaled picture (0: no limit).
  int renderPixels = 0;
};

class QualitySettings {
 public:
  static int levelCount();
  // Level 0 for an index out of range (logged).
  static const QualityLevel& level(int index);
  // Index of a level by name, -1 when there is none.
  static int indexOf(std::string_view name);
  // Tunes a level; the name is kept. Refused for an unknown index or a bad sample count.
  static void setLevel(int index, const QualityLevel& values);

  static int currentLevel();
  static const QualityLevel& current() { return level(currentLevel()); }
  // An unknown index is refused and the level kept.
  static void setCurrentLevel(int index);
  static int antiAliasing() { return current().antiAliasing; }

  // Bumped whenever the current level or its values change.
  static std::uint64_t version();
  // Low, Medium, High with their stock values; current level High.
  static void resetToDefaults();
};

}  // namespace marevo
