// Settings of world components from content JSON.
#include "world/hazards/SettingsReader.h"

namespace marevo {

// Checks and reads the settings of one component, reporting a problem to the ContentSite with its
// JSON path and what was expected. The constructor settles which keys may appear; the typed
// getters then fetch through value() and return the caller's fallback for an absent key. Object
// references go on to resolve(), which walks the tree from the target. The reader keeps references
// to its arguments, so target, settings and site must outlive it.
SettingsReader::SettingsReader(GameObject& target, const nlohmann::json& settings, const ContentSite& site,
                               std::initializer_list<std::string_view> known)
    : target_(target), settings_(settings), site_(site) {
  if (settings_.is_null()) return;
  if (!settings_.is_object()) site_.fail("", "an object of settings");
  for (const auto& [key, v] : settings_.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (found) continue;
    std::string names;
    for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
    // With `move` and `velocity` known, a key `sped` is reported at "/sped" as "one of the
    // settings move, velocity".
    site_.fail("/" + key, names.empty() ? "no settings" : "one of the settings " + names);
  }
}

// Null settings behave as if every key were absent. A key that is present with the value null is
// still found, and then fails its getter's type check.
const nlohmann::json* SettingsReader::value(std::string_view key) const {
  if (!settings_.is_object()) return nullptr;
  auto it = settings_.find(key);
  return it == settings_.end() ? nullptr : &*it;
}

float SettingsReader::number(std::string_view key, float fallback) const {
  const auto* v = value(key);
  if (!v) return fallback;
  if (!v->is_number()) site_.fail("/" + std::string(key), "a number");
  return v->get<float>();
}

float SettingsReader::number(std::string_view key, float fallback, float minimum) const {
  const float n = number(key, fallback);
  // The fallback is tested too, so a default below the minimum would be refused even when content
  // leaves the key out.
  if (n < minimum) site_.fail("/" + std::string(key), "a number of at least " + std::to_string(minimum));
  return n;
}

bool SettingsReader::flag(std::string_view key, bool fallback) const {
  const auto* v = value(key);
  if (!v) return fallback;
  if (!v->is_boolean()) site_.fail("/" + std::string(key), "true or false");
  return v->get<bool>();
}

Vec3 SettingsReader::vector(std::string_view key, const Vec3& fallback) const {
  const auto* v = value(key);
  if (!v) return fallback;
  // The size is tested before the elements are indexed, so a short array never reaches the index
  // checks.
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number())
    site_.fail("/" + std::string(key), "three numbers [x, y, z]");
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

GameObject* SettingsReader::resolve(const nlohmann::json& v, const std::string& subPath) const {
  if (!v.is_string() || v.get<std::string>().empty())
    site_.fail(subPath, "the path of an object from '" + target_.name() + "'");
  // Leading "../" steps climb to the parent, for references to neighbours in the section.
  const std::string& full = v.get_ref<const std::string&>();
  // A view into the string held by the JSON, so trimming it leaves `full` whole for the message
  // below.
  std::string_view path = full;
  GameObject* from = &target_;
  // "../../Shark" climbs two parents and leaves "Shark". Climbing past the root makes `from` null,
  // which ends the loop and is reported as not found.
  while (from && path.starts_with("../")) {
    from = from->parent();
    path.remove_prefix(3);
  }
  GameObject* found = nullptr;
  // "../" leaves an empty path, meaning the parent just reached; ".." has no slash for the loop to
  // match, so its step up is taken here.
  if (from && (path.empty() || path == "..")) {
    found = path.empty() ? from : from->parent();
  } else if (from) {
    found = from->find(path);
  }
  if (!found) site_.fail(subPath, "an object '" + full + "' from '" + target_.name() + "'");
  return found;
}

GameObject* SettingsReader::object(std::string_view key) const {
  const auto* v = value(key);
  return v ? resolve(*v, "/" + std::string(key)) : nullptr;
}

std::vector<GameObject*> SettingsReader::objects(std::string_view key) const {
  std::vector<GameObject*> out;
  const auto* v = value(key);
  if (!v) return out;
  if (!v->is_array()) site_.fail("/" + std::string(key), "a list of object paths");
  // The index joins the path, so a bad third entry of `spawnPoints` is reported at
  // "/spawnPoints/2".
  for (size_t i = 0; i < v->size(); ++i)
    out.push_back(resolve((*v)[i], "/" + std::string(key) + "/" + std::to_string(i)));
  return out;
}

}  // namespace marevo
