// The five endless stages' looks and speeds (data/stages.json), checked when loaded: a bad file
// stops with one message naming the file, the JSON path and what was expected.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Math.h"

namespace marevo {

struct StageLook {
  std::string name;
  float speed = 0;  // forward speed the fish is tweened to on entering the stage
  Color background, water, light, fog, ambient, text;
};

struct StageTable {
  static constexpr int kStages = 5;
  std::array<StageLook, kStages> stages;  // entry n is stage n + 1

  // Throws ContentError on the first problem.
  static StageTable load(const std::string& dataDir);
  static StageTable parse(const std::string& text, const std::string& file);
};

}  // namespace marevo
