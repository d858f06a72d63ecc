// A linked GL shader program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"

namespace marevo {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false (with the GL log, tagged "[render]") when either stage fails.
  bool build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  void use() const;

  int location(const char* uniform);
  void set(const char* uniform, int v);
  void set(const char* uniform, float v);
  void set(const char* uniform, const Vec2& v);
  void set(const char* uniform, const Vec3& v);
  void set(const char* uniform, const Vec4& v);
  void set(const char* uniform, const Mat4& m);

 private:
  unsigned program_ = 0;
  std::string name_;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace marevo
