// What an object looks like, as a mesh kind and its parameters ("rock" of size 1.2, "coin", ...).
// Content files set it; the renderer builds and caches the geometry from these values.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace marevo {

class ProceduralMesh : public Behaviour<ProceduralMesh> {
 public:
  std::string kind = "box";
  std::map<std::string, float> params;  // size, radius, seed, ... as the kind reads them
  Color color = Color::white();
  bool hasColor = false;

  float param(const std::string& name, float fallback) const {
    auto it = params.find(name);
    return it == params.end() ? fallback : it->second;
  }

  // The kinds the renderer knows how to build; content naming any other is refused.
  static const std::set<std::string>& kinds();
};

}  // namespace marevo
