// The factory table.
#include "world/content/ComponentRegistry.h"

#include <spdlog/spdlog.h>

namespace marevo {

// The table is created on the first call, so add() can be used however early it runs.
std::map<std::string, ComponentFactory, std::less<>>& ComponentRegistry::table() {
  static std::map<std::string, ComponentFactory, std::less<>> t;
  return t;
}

void ComponentRegistry::add(std::string name, ComponentFactory factory) {
  // try_emplace leaves an existing entry untouched, and `it` then points to that one.
  auto [it, inserted] = table().try_emplace(std::move(name), factory);
  if (!inserted) spdlog::warn("[content] component factory '{}' is registered twice; the first stays", it->first);
}

// std::less<> lets the view be looked up without building a string; an unknown name gives null,
// which callers have to test.
ComponentFactory ComponentRegistry::find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [n, f] : table()) out.push_back(n);
  return out;
}

}  // namespace marevo
