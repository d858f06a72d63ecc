// Properties in a short flat list: materials hold a handful, and lookups by id beat a map there.
#include "platform/render/Material.h"

#include <spdlog/spdlog.h>

#include "platform/render/ShaderProperty.h"

namespace marevo {

namespace {
// Stores shader properties by id and guards their kinds. Setters go through writable(), which
// finds or adds the entry and bumps the version, and getters through readable(), which warns and
// returns null on a missing or mismatched entry. The overloads taking a name turn it into an id
// first. This function only words the warnings.
const char* kindName(Material::Kind k) {
  switch (k) {
    case Material::Kind::Color:
      return "colour";
    case Material::Kind::Float:
      return "float";
    case Material::Kind::Vector:
      return "vector";
    case Material::Kind::Texture:
      return "texture";
  }
  return "?";
}
// getTexture() returns a reference, so its fallback must outlive the call.
const std::string kNoTexture;
}  // namespace

Material::Material(std::string shader, std::string name) : shader_(std::move(shader)), name_(std::move(name)) {}

std::shared_ptr<Material> Material::create(std::string shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

// The copy owns its property list, so later changes to either material don't reach the other. Its
// version starts again from 0.
std::shared_ptr<Material> Material::instantiate() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  copy->version_ = 0;
  return copy;
}

void Material::setShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

// A linear scan; writable() adds an id only after failing to find it, so each id appears once.
const Material::Property* Material::find(int id) const {
  for (const Property& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

// Returns the entry to write, or null if the id is invalid or already holds another kind. The
// pointer goes into the vector, so it must be used before another property is added, which may
// move the entries.
Material::Property* Material::writable(int id, Kind kind) {
  if (!ShaderProperty::valid(id)) {
    spdlog::warn("[render] material '{}': property id {} was never looked up; value not set", name_, id);
    return nullptr;
  }
  for (Property& p : properties_) {
    if (p.id != id) continue;
    if (p.kind != kind) {
      spdlog::warn("[render] material '{}': '{}' is a {} property, not a {}; value not set", name_,
                   ShaderProperty::name(id), kindName(p.kind), kindName(kind));
      return nullptr;
    }
    // Counted before the caller writes, and even if the new value equals the old one. Refused
    // writes return earlier and leave the version alone.
    ++version_;
    return &p;
  }
  // A new property takes its kind from this first write and keeps it, since nothing here removes
  // entries or changes their kind.
  properties_.push_back({id, kind, Vec4(0), {}});
  ++version_;
  return &properties_.back();
}

const Material::Property* Material::readable(int id, Kind kind) const {
  const Property* p = find(id);
  if (p && p->kind == kind) return p;
  spdlog::warn("[render] material '{}' has no {} property '{}'; read as the default", name_, kindName(kind),
               ShaderProperty::name(id));
  return nullptr;
}

// Uses find() rather than readable(), so asking about an absent property logs nothing.
bool Material::has(std::string_view name, Kind kind) const {
  const Property* p = find(ShaderProperty::id(name));
  return p && p->kind == kind;
}

bool Material::hasProperty(std::string_view name) const { return find(ShaderProperty::id(name)) != nullptr; }

void Material::setColor(int id, const Color& c) {
  if (Property* p = writable(id, Kind::Color)) p->value = c.vec();
}
void Material::setColor(std::string_view name, const Color& c) { setColor(ShaderProperty::id(name), c); }

void Material::setFloat(int id, float v) {
  // The value sits in x and the rest is zeroed; getFloat() reads x back.
  if (Property* p = writable(id, Kind::Float)) p->value = Vec4(v, 0, 0, 0);
}
void Material::setFloat(std::string_view name, float v) { setFloat(ShaderProperty::id(name), v); }

void Material::setVector(int id, const Vec4& v) {
  if (Property* p = writable(id, Kind::Vector)) p->value = v;
}
void Material::setVector(std::string_view name, const Vec4& v) { setVector(ShaderProperty::id(name), v); }

void Material::setTexture(int id, std::string texture) {
  if (Property* p = writable(id, Kind::Texture)) p->texture = std::move(texture);
}
void Material::setTexture(std::string_view name, std::string texture) {
  setTexture(ShaderProperty::id(name), std::move(texture));
}

Color Material::getColor(int id) const {
  const Property* p = readable(id, Kind::Color);
  return p ? Color::fromVec(p->value) : Color::black();
}
Color Material::getColor(std::string_view name) const { return getColor(ShaderProperty::id(name)); }

float Material::getFloat(int id) const {
  const Property* p = readable(id, Kind::Float);
  return p ? p->value.x : 0.0f;
}
float Material::getFloat(std::string_view name) const { return getFloat(ShaderProperty::id(name)); }

Vec4 Material::getVector(int id) const {
  const Property* p = readable(id, Kind::Vector);
  return p ? p->value : Vec4(0);
}
Vec4 Material::getVector(std::string_view name) const { return getVector(ShaderProperty::id(name)); }

const std::string& Material::getTexture(int id) const {
  const Property* p = readable(id, Kind::Texture);
  return p ? p->texture : kNoTexture;
}
const std::string& Material::getTexture(std::string_view name) const { return getTexture(ShaderProperty::id(name)); }

// Goes past readable() on purpose: a material without "_Color" is normal here and gives white
// silently, where getColor() would warn and give black.
Color Material::color() const {
  const Property* p = find(ShaderProperty::id("_Color"));
  return p && p->kind == Kind::Color ? Color::fromVec(p->value) : Color::white();
}

}  // namespace marevo
