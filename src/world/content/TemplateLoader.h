// Builds detached template trees (GameObject) from content JSON: names, tags, layers,
// transforms, colliders, bodies, procedural meshes and components made by ComponentRegistry
// factories. Everything is checked while building; the first problem throws one ContentError
// naming the file, the JSON path and what was expected, and nothing of the file is kept.
//
// An object:
//   {"name": "Rock", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll] (degrees), "scale": [x, y, z] or s,
//    "collider": {"shape": "sphere"|"box"|"capsule", "trigger": false, "center": [x, y, z],
//                 "radius": r, "size": [x, y, z], "height": h, "axis": "x"|"y"|"z"},
//    "body": {"kinematic": true, "gravity": false},
//    "mesh": {"kind": "rock", "color": "#rrggbb", <number parameters>...},
//    "components": [{"type": "CoinSpawn", "settings": {...}}],
//    "children": [ objects ]}
// Components are added once the whole tree stands, children before their parents, so settings
// may name other objects of the tree by path and a holder finds its parts already equipped.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace marevo {

class TemplateLoader {
 public:
  // The templates listed under listKey ("sections", "maps", ...) of a file.
  static std::vector<std::unique_ptr<GameObject>> loadFile(const std::string& path, const std::string& listKey);
  // The same from text; file names the source in messages.
  static std::vector<std::unique_ptr<GameObject>> parse(const std::string& text, const std::string& file,
                                                        const std::string& listKey);
  // One object tree; jsonPath is where node stands in its file.
  static std::unique_ptr<GameObject> build(const nlohmann::json& node, const std::string& file,
                                           const std::string& jsonPath);
};

}  // namespace marevo
