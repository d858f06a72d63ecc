// Fixed courses placed whole by the spawner (the campaign's maps, the event's maps): one file per map, data/<folder>/mapNN.json holding {"map": object}, loaded as detached
// templates. Each map is checked beyond its format: its root is named by its number and it ends
// in one trigger tagged with the set's end tag at the set's length for that map (and, for a set
// that counts pickups, holds that many of them). A bad file stops
// the load with one ContentError; nothing half-loads.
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
  std::vector<std::unique_ptr<GameObject>> maps;  // by index; map n is maps[n - 1]

  // Needs the component factories registered first.
  static MapLibrary load(const std::string& dataDir, const MapSet& set);
  static std::unique_ptr<GameObject> parseMap(const std::string& text, const std::string& file, int number,
                                              const std::string& endTag, float length,
                                              const std::string& pickupTag = {}, int pickups = 0);
  static std::string fileName(int number);  // "map07.json"

  // Handles to the templates, for the spawner's map list.
  std::vector<Handle<GameObject>> handles() const;
};

}  // namespace marevo
