// Component factories by name, through which content files put components on the objects they
// describe ("Coin", "Shark", ...). A factory reads its settings and throws ContentError for any
// setting that is missing, of the wrong kind or out of range.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>

#include "world/content/ContentError.h"

namespace marevo {

class GameObject;

// Where a factory is being applied, for its messages.
struct ContentSite {
  std::string file;      // "data/sections/stage1.json"
  std::string jsonPath;  // "/sections/3/children/2/components/0"
  [[noreturn]] void fail(const std::string& subPath, const std::string& expected) const {
    throw ContentError(file, jsonPath + subPath, expected);
  }
};

using ComponentFactory = void (*)(GameObject& target, const nlohmann::json& settings, const ContentSite& site);

class ComponentRegistry {
 public:
  // Registering a name twice keeps the first and logs the second.
  static void add(std::string name, ComponentFactory factory);
  static ComponentFactory find(std::string_view name);
  static std::vector<std::string> names();

 private:
  static std::map<std::string, ComponentFactory, std::less<>>& table();
};

}  // namespace marevo
