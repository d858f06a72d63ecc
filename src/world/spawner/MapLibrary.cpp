// Loading and checking of whole maps.
#include "world/spawner/MapLibrary.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "run/CampaignMap.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"
#include "world/content/TemplateLoader.h"

namespace marevo {

namespace {

// Walks the tree depth first, g itself included, and appends to out without clearing it.
void collectTagged(const GameObject& g, const std::string& tag, std::vector<const GameObject*>& out) {
  if (g.compareTag(tag)) out.push_back(&g);
  for (const auto& c : g.children()) collectTagged(*c, tag, out);
}

}  // namespace

std::string MapLibrary::fileName(int number) { return fmt::format("map{:02}.json", number); }

// Runs the checks in order and throws a ContentError at the first that fails; on success the
// caller owns the tree. Later checks lean on earlier ones.
std::unique_ptr<GameObject> MapLibrary::parseMap(const std::string& text, const std::string& file, int number,
                                                 const std::string& endTag, float length,
                                                 const std::string& pickupTag, int pickups) {
  // Exceptions are turned off here, so malformed text comes back as a discarded value and is
  // reported with its file name like the other errors.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  // The order matters: a const JSON object may be indexed only by a key it is known to contain.
  if (!doc.is_object() || !doc.contains("map") || !doc["map"].is_object())
    throw ContentError(file, "/map", "a map object");
  auto map = TemplateLoader::build(doc["map"], file, "/map");
  if (map->name() != std::to_string(number))
    throw ContentError(file, "/map/name", fmt::format("the map's number \"{}\"", number));
  std::vector<const GameObject*> ends;
  collectTagged(*map, endTag, ends);
  // Both none and several are refused, which is what makes ends.front() below valid.
  if (ends.size() != 1)
    throw ContentError(file, "/map/children", fmt::format("exactly one end marker tagged \"{}\"", endTag));
  const GameObject& end = *ends.front();
  const Collider* c = end.getComponent<Collider>();
  if (!c || !c->isTrigger())
    throw ContentError(file, "/map/children", fmt::format("a trigger collider on the \"{}\" marker", endTag));
  // Allows 0.01 of rounding: for a length of 300, z = 300.005 passes and 300.02 does not.
  if (std::abs(end.transform().position().z - length) > 0.01f)
    throw ContentError(file, "/map/children", fmt::format("the \"{}\" marker at z = {:g}, the map's length", endTag, length));
  if (!pickupTag.empty()) {
    std::vector<const GameObject*> found;
    collectTagged(*map, pickupTag, found);
    if (static_cast<int>(found.size()) != pickups)
      throw ContentError(file, "/map/children", fmt::format("{} objects tagged \"{}\" (found {})", pickups, pickupTag,
                                                            found.size()));
  }
  return map;
}

namespace {

std::string rewardOf(const GameObject& map) {
  const auto* c = map.getComponent<CampaignMap>();
  return c ? c->reward : std::string();
}

}  // namespace

// File numbers start at 1 while set.length takes an index from 0, hence n - 1. Each tree is
// dropped at the end of its turn, once its reward is noted.
MapLibrary MapLibrary::load(const std::string& dataDir, const MapSet& set) {
  MapLibrary lib;
  lib.dataDir_ = dataDir;
  lib.set_ = set;
  for (int n = 1; n <= set.count; ++n) {
    const std::string file = dataDir + "/" + set.folder + "/" + fileName(n);
    const auto map = parseMap(readContentFile(file), file, n, set.endTag, set.length(n - 1), set.pickupTag, set.pickups);
    lib.rewards_.push_back(rewardOf(*map));
  }
  return lib;
}

MapLibrary MapLibrary::of(std::vector<std::unique_ptr<GameObject>> maps) {
  MapLibrary lib;
  // Rewards are read before the move below empties maps; they also give count() its value.
  for (const auto& m : maps) lib.rewards_.push_back(rewardOf(*m));
  lib.held_ = std::move(maps);
  return lib;
}

// The library owns the returned template. A pointer to a built one is valid only until another
// index in range is asked for, since that call releases it, even if the new file then fails.
const GameObject* MapLibrary::map(int index) const {
  if (index < 0 || index >= count()) {
    spdlog::warn("[maps] there is no map {} (of {})", index + 1, count());
    return nullptr;
  }
  if (!held_.empty()) return held_[static_cast<size_t>(index)].get();
  if (builtIndex_ == index && built_) return built_.get();
  built_.reset();
  // Cleared before building, so a failed build leaves no index that claims a cached tree.
  builtIndex_ = -1;
  const int n = index + 1;
  const std::string file = dataDir_ + "/" + set_.folder + "/" + fileName(n);
  try {
    built_ = parseMap(readContentFile(file), file, n, set_.endTag, set_.length(index), set_.pickupTag, set_.pickups);
  } catch (const ContentError& e) {
    spdlog::error("[maps] map {} is not played: {}", n, e.what());
    return nullptr;
  }
  if (prepare) prepare(*built_);
  // Set last: if prepare throws, the index stays -1 and the half-prepared tree is not handed out
  // by a later call.
  builtIndex_ = index;
  return built_.get();
}

const std::string& MapLibrary::reward(int index) const {
  // Static, so the reference returned for an index out of range outlives the call.
  static const std::string none;
  return index >= 0 && index < count() ? rewards_[static_cast<size_t>(index)] : none;
}

}  // namespace marevo
