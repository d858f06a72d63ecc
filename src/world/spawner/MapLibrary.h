// Fixed courses placed whole by the spawner (the campaign's maps, the event's maps): one file per
// map, data/<folder>/mapNN.json holding {"map": object}. Every map is read and checked at load,
// beyond its format: its root is named by its number and it ends in one trigger tagged with the
// set's end tag at the set's length for that map (and, for a set that counts pickups, holds that
// many of them). A bad file stops the load with one ContentError; nothing half-loads. The trees
// are not kept: the one played is built again from its file as a detached template.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace marevo {

struct MapSet {
  std::string folder;  // under the data directory: "campaign", "event"
  int count = 0;
  std::string endTag;                    // "campaignEnding"
  std::function<float(int index)> length;  // where the end marker stands, by map index
  // When set, every map holds exactly `pickups` objects with this tag (the event's nine candies).
  std::string pickupTag;
  int pickups = 0;
};

class MapLibrary {
 public:
  // Parses and checks every map of the set, keeping only what the menus show; a map's tree is
  // built again from its file when it is played. Needs the component factories registered first.
  static MapLibrary load(const std::string& dataDir, const MapSet& set);
  // Maps made in memory, kept whole (tools and tests).
  static MapLibrary of(std::vector<std::unique_ptr<GameObject>> maps);
  static std::unique_ptr<GameObject> parseMap(const std::string& text, const std::string& file, int number,
                                              const std::string& endTag, float length,
                                              const std::string& pickupTag = {}, int pickups = 0);
  static std::string fileName(int number);  // "map07.json"

  int count() const { return static_cast<int>(rewards_.size()); }
  // The template of map index + 1, built when asked; only the last one asked for is kept (a placed
  // copy needs nothing of it). nullptr, logged, for a number out of range or a file that no longer
  // reads as it did.
  const GameObject* map(int index) const;
  // What map index + 1 rewards ("coins", "gems", "skin"; empty without one or outside the set).
  const std::string& reward(int index) const;
  // Runs on every template as it is built (the content's finishing touches).
  std::function<void(GameObject&)> prepare;

 private:
  std::string dataDir_;
  MapSet set_;
  std::vector<std::string> rewards_;
  std::vector<std::unique_ptr<GameObject>> held_;  // maps given whole
  mutable int builtIndex_ = -1;
  mutable std::unique_ptr<GameObject> built_;
};

}  // namespace marevo
