// Missing uniforms are normal (the compiler drops unused ones), so they cache as -1 silently.
#include "platform/sdl/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <glm/gtc/type_ptr.hpp>

namespace marevo {

namespace {
// Returns the shader, which the caller then has to delete, or 0 once the GL log is written and the
// failed shader is deleted.
GLuint compile(const char* name, GLenum stage, const char* source) {
  const GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    spdlog::error("[render] shader '{}' ({}) does not compile: {}", name,
                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

// Both stages are compiled before either is checked, so one run logs the errors of both. program_
// is set only after a successful link, so valid() stays false when a first build fails.
bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only marks attached shaders for deletion here; they live on until the program that holds
  // them is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    spdlog::error("[render] shader '{}' does not link: {}", name, log);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void GlProgram::use() const { glUseProgram(program_); }

// Asks GL once per name and answers from the map afterwards. glUniform calls ignore location -1,
// so the setters need no check.
int GlProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

// glUniform writes to the program in use while the location comes from this one, so use() must
// come before any set().
void GlProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void GlProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void GlProgram::set(const char* u, const Vec2& v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const Vec3& v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const Vec4& v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace marevo
