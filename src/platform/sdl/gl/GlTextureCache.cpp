// Caustics are generated on the CPU once per frame name and kept: a handful of 128 x 128 frames.
// Mipmaps are made on the CPU too: the driver's own makes one pass per level, and on the software
// rasteriser each of those waits for the one before, a hitch whenever a new frame first shows.
#include "platform/sdl/gl/GlTextureCache.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/sdl/gl/CausticTextures.h"

namespace marevo {

namespace {
// The next level down: each texel the mean of the (up to) four above it.
std::vector<std::uint8_t> halved(const std::uint8_t* src, int w, int h, int channels, int& outW, int& outH) {
  outW = std::max(1, w / 2);
  outH = std::max(1, h / 2);
  std::vector<std::uint8_t> dst(static_cast<std::size_t>(outW) * outH * channels);
  const auto at = [&](int x, int y, int c) {
    return static_cast<int>(src[(static_cast<std::size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * channels + c]);
  };
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x)
      for (int c = 0; c < channels; ++c) {
        const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        dst[(static_cast<std::size_t>(y) * outW + x) * channels + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return dst;
}
}  // namespace

GlTextureCache::~GlTextureCache() {
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
  if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::create(int width, int height, bool grey, const std::uint8_t* pixels, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint format = grey ? GL_R8 : GL_RGBA8;
  const GLenum layout = grey ? GL_RED : GL_RGBA;
  const int channels = grey ? 1 : 4;
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
  std::vector<std::uint8_t> level;
  const std::uint8_t* above = pixels;
  int w = width, h = height;
  for (int n = 1; w > 1 || h > 1; ++n) {
    int nw = 0, nh = 0;
    level = halved(above, w, h, channels, nw, nh);
    glTexImage2D(GL_TEXTURE_2D, n, format, nw, nh, 0, layout, GL_UNSIGNED_BYTE, level.data());
    above = level.data();
    w = nw;
    h = nh;
  }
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
