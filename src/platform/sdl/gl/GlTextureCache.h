// Textures by name. Names given pixels by the game come first; a name the renderer was asked for
// as a caustic frame ("caust_07") is generated on first use; anything else is plain white (logged).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace marevo {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // RGBA8, width x height; replaces a texture of the same name. Refused (logged) for a bad size.
  bool add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);
  // A caustic frame of an animation of frameCount frames (repeating, tileable, single channel).
  unsigned caustic(const std::string& name, int frameCount);
  // A texture the game named; white when it gave none.
  unsigned get(const std::string& name);
  unsigned white();
  int size() const { return static_cast<int>(textures_.size()); }
  // Bytes of texture data on the GPU (mipmaps included).
  std::size_t bytes() const { return bytes_; }

 private:
  unsigned create(int width, int height, bool grey, const std::uint8_t* pixels, bool repeat);
  std::unordered_map<std::string, unsigned> textures_;
  std::unordered_set<std::string> warned_;
  unsigned white_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace marevo
