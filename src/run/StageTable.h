// The five endless stages' looks and speeds (data/stages.json), checked when loaded: a bad file
// stops with one message naming the file, the JSON path and what was expected.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace marevo {

struct StageLook {
  std::string name;
  float speed = 0;  // forward speed the fish is tweened to on entering the stage
  Color background, water, light, fog, ambient, text;
};

// The storm above the water: the sun flashes at these points of a repeating cycle of game time,
// each flash rising for 0.4 s and falling back for 0.4 s.
struct LightningCycle {
  static constexpr float kFlashLength = 0.8f;
  float cycle = 0;             // seconds; 0: no storm
  std::vector<float> flashes;  // seconds into the cycle, ascending
};

struct StageTable {
  static constexpr int kStages = 5;
  std::array<StageLook, kStages> stages;  // entry n is stage n + 1
  LightningCycle lightning;               // optional "lightning" of the file

  // Throws ContentError on the first problem.
  static StageTable load(const std::string& dataDir);
  static StageTable parse(const std::string& text, const std::string& file);
};

}  // namespace marevo
