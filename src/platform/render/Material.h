// A shader name and its named properties: colours, floats, vectors and texture names ("_RefrColor",
// "_EmissionMultiplayer", "_ShadowTex"). Materials are shared between renderers through
// std::shared_ptr; a renderer that asks for its own instance gets a copy (see Renderer).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace marevo {

class Material {
 public:
  enum class Kind : std::uint8_t { Color, Float, Vector, Texture };
  struct Property {
    int id = -1;  // ShaderProperty id
    Kind kind = Kind::Float;
    Vec4 value{0, 0, 0, 0};  // colour as rgba, float in x
    std::string texture;
  };

  explicit Material(std::string shader = "Standard", std::string name = "Material");
  static std::shared_ptr<Material> create(std::string shader = "Standard", std::string name = "Material");
  // A copy for one renderer: same shader and values, named "<name> (Instance)".
  std::shared_ptr<Material> instantiate() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader);

  // A name keeps the kind it was first set with; setting it as another kind is refused.
  void setColor(std::string_view name, const Color& c);
  void setColor(int id, const Color& c);
  void setFloat(std::string_view name, float v);
  void setFloat(int id, float v);
  void setVector(std::string_view name, const Vec4& v);
  void setVector(int id, const Vec4& v);
  void setTexture(std::string_view name, std::string texture);
  void setTexture(int id, std::string texture);

  // Reading a property the material lacks logs and gives black, 0, a zero vector or "".
  Color getColor(std::string_view name) const;
  Color getColor(int id) const;
  float getFloat(std::string_view name) const;
  float getFloat(int id) const;
  Vec4 getVector(std::string_view name) const;
  Vec4 getVector(int id) const;
  const std::string& getTexture(std::string_view name) const;
  const std::string& getTexture(int id) const;

  bool hasProperty(std::string_view name) const;
  bool hasColor(std::string_view name) const { return has(name, Kind::Color); }
  bool hasFloat(std::string_view name) const { return has(name, Kind::Float); }
  bool hasVector(std::string_view name) const { return has(name, Kind::Vector); }
  bool hasTexture(std::string_view name) const { return has(name, Kind::Texture); }

  // The main colour "_Color", white until set.
  Color color() const;
  void setColor(const Color& c) { setColor(std::string_view("_Color"), c); }

  std::span<const Property> properties() const { return properties_; }
  // Bumped on every change, so a renderer re-uploads a material's values only when they moved.
  std::uint64_t version() const { return version_; }

 private:
  bool has(std::string_view name, Kind kind) const;
  const Property* find(int id) const;
  Property* writable(int id, Kind kind);
  const Property* readable(int id, Kind kind) const;

  std::string shader_;
  std::string name_;
  std::vector<Property> properties_;
  std::uint64_t version_ = 0;
};

}  // namespace marevo
