// Shader values every material sees (the world bend: "_BendAmount", "_BendOrigin", "_BendFalloff",
// "_Curvature"). Process-wide, like the shaders that read them; set by name or by interned id.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace marevo {

class ShaderGlobals {
 public:
  static void setFloat(std::string_view name, float value);
  static void setFloat(int id, float value);
  static void setVector(std::string_view name, const Vec4& value);
  static void setVector(int id, const Vec4& value);

  // A value never set reads 0.
  static float getFloat(std::string_view name);
  static float getFloat(int id);
  static Vec4 getVector(std::string_view name);
  static Vec4 getVector(int id);
  static bool hasFloat(std::string_view name);
  static bool hasVector(std::string_view name);

  // Bumped on every change, so a renderer re-uploads only when something moved.
  static std::uint64_t version();
  // Forgets every value (a fresh process, or a test's clean slate).
  static void clear();
};

}  // namespace marevo
