// Reads the settings of a world component from its content JSON: numbers, flags, vectors and
// references to objects below the component's own object. Anything malformed is refused.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "world/content/ComponentRegistry.h"

namespace marevo {

// References are paths from the target object: below it ("Shark", "Clouds/Left") or, after
// leading "../" steps, below an ancestor ("../Shark"; "../" alone is the parent). The content
// loader therefore builds the whole object tree before it applies components.
class SettingsReader {
 public:
  SettingsReader(GameObject& target, const nlohmann::json& settings, const ContentSite& site,
                 std::initializer_list<std::string_view> known);

  float number(std::string_view key, float fallback) const;
  // Refused when below the minimum.
  float number(std::string_view key, float fallback, float minimum) const;
  bool flag(std::string_view key, bool fallback) const;
  Vec3 vector(std::string_view key, const Vec3& fallback) const;
  // Empty when the key is absent; refused when the path leads nowhere.
  GameObject* object(std::string_view key) const;
  std::vector<GameObject*> objects(std::string_view key) const;

 private:
  const nlohmann::json* value(std::string_view key) const;
  GameObject* resolve(const nlohmann::json& v, const std::string& subPath) const;

  GameObject& target_;
  const nlohmann::json& settings_;
  const ContentSite& site_;
};

// Handles to the objects a reader found (an absent one reads as an empty handle).
inline Handle<GameObject> ref(GameObject* g) { return g ? Handle<GameObject>(*g) : Handle<GameObject>(); }
inline std::vector<Handle<GameObject>> refs(const std::vector<GameObject*>& list) {
  std::vector<Handle<GameObject>> out;
  for (GameObject* g : list) out.emplace_back(*g);
  return out;
}

}  // namespace marevo
