// The obstacle sections of the five stages (data/sections/stage1.json ... stage5.json) and the
// spawner's markers (data/sections/markers.json), loaded as detached templates. Each section is
// checked beyond its format: start and end markers, the end beyond the start, an object tagged
// "ending". A bad file stops the load with one ContentError; nothing half-loads.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace marevo {

class ObstacleSpawner;

class SectionLibrary {
 public:
  static constexpr int kStages = 5;

  std::array<std::vector<std::unique_ptr<GameObject>>, kStages> stages;
  // "maxScoreIndicator", "fishCollider", "commonEffect" ... "legendaryEffect".
  std::vector<std::unique_ptr<GameObject>> markers;

  // Needs the component factories registered first.
  static SectionLibrary load(const std::string& dataDir);
  static std::vector<std::unique_ptr<GameObject>> parseStage(const std::string& text, const std::string& file);
  static void checkSection(const GameObject& section, const std::string& file, const std::string& jsonPath);

  const GameObject* marker(const std::string& name) const;
  // Hands the templates, the quest-fish contact and the rarity effects to a spawner.
  void assign(ObstacleSpawner& spawner) const;
};

}  // namespace marevo
