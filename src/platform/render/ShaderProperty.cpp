// A process-wide intern table; ids are dense indices, names are never forgotten.
#include "platform/render/ShaderProperty.h"

#include <spdlog/spdlog.h>

#include <unordered_map>
#include <vector>

namespace marevo {

namespace {
// is_transparent here and in std::equal_to<> lets find() take a string_view without building a
// std::string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Table {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  // Points at the map's own keys. An unordered_map keeps its elements in place when it rehashes,
  // and nothing is erased, so the pointers stay good.
  std::vector<const std::string*> names;
};
Table& table() {
  static Table* t = new Table();
  return *t;
}
}  // namespace

int ShaderProperty::id(std::string_view name) {
  if (name.empty()) {
    spdlog::warn("[render] a shader property needs a name");
    return kInvalid;
  }
  Table& t = table();
  if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
  // The next id is the count of names so far: the first name gets 0, the second 1.
  const int next = static_cast<int>(t.names.size());
  auto [it, inserted] = t.ids.emplace(std::string(name), next);
  t.names.push_back(&it->first);
  return next;
}

const std::string& ShaderProperty::name(int id) {
  static const std::string none;
  if (!valid(id)) return none;
  return *table().names[static_cast<std::size_t>(id)];
}

bool ShaderProperty::valid(int id) { return id >= 0 && id < static_cast<int>(table().names.size()); }

}  // namespace marevo
