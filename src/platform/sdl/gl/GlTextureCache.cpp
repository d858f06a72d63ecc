// Caustics are generated on the CPU once per frame name and kept: a handful of 128 x 128 frames.
#include "platform/sdl/gl/GlTextureCache.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/gl/CausticTextures.h"

namespace marevo {

GlTextureCache::~GlTextureCache() {
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
  if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::create(int width, int height, bool grey, const std::uint8_t* pixels, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, grey ? GL_R8 : GL_RGBA8, width, height, 0, grey ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
               pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  // A full chain of mipmaps adds a third.
  bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (grey ? 1 : 4) * 4 / 3;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

bool GlTextureCache::add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (name.empty() || width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    spdlog::warn("[render] texture '{}' needs {}x{}x4 bytes (got {}); not added", name, width, height, rgba.size());
    return false;
  }
  if (auto it = textures_.find(name); it != textures_.end()) glDeleteTextures(1, &it->second);
  textures_[name] = create(width, height, false, rgba.data(), true);
  return true;
}

unsigned GlTextureCache::caustic(const std::string& name, int frameCount) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const int frame = CausticTextures::frameNumber(name);
  if (frame < 0) {
    if (warned_.insert(name).second)
      spdlog::warn("[render] caustic frame '{}' has no frame number; drawn as frame 0", name);
  }
  const auto pixels = CausticTextures::generate(frame < 0 ? 0 : frame, frameCount);
  const unsigned t = create(CausticTextures::kSize, CausticTextures::kSize, true, pixels.data(), true);
  textures_[name] = t;
  return t;
}

unsigned GlTextureCache::get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  if (!name.empty() && warned_.insert(name).second) spdlog::warn("[render] no texture named '{}'; drawing white", name);
  return white();
}

unsigned GlTextureCache::white() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    white_ = create(1, 1, false, px, true);
  }
  return white_;
}

}  // namespace marevo
