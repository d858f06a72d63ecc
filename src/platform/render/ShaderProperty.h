// Shader property names interned to small ids, so per-frame sets ("_BendAmount" every frame) skip
// string work: look the id up once, then set by id.
#pragma once

#include <string>
#include <string_view>

namespace marevo {

class ShaderProperty {
 public:
  static constexpr int kInvalid = -1;
  // The same name always gives the same id; an empty name gives kInvalid.
  static int id(std::string_view name);
  // The name of an id; empty for an id never handed out.
  static const std::string& name(int id);
  static bool valid(int id);
};

}  // namespace marevo
