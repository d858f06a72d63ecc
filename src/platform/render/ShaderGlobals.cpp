// Values in a vector indexed by property id: setting one every frame allocates nothing.
#include "platform/render/ShaderGlobals.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "platform/render/ShaderProperty.h"

namespace marevo {

namespace {
enum class Kind : std::uint8_t { None, Float, Vector };
struct Slot {
  Kind kind = Kind::None;
  Vec4 value{0, 0, 0, 0};
};
struct Globals {
  std::vector<Slot> slots;
  std::uint64_t version = 0;
};
Globals& globals() {
  // Allocated once and never deleted, so the values can still be read while other static objects
  // are being destroyed.
  static Globals* g = new Globals();
  return *g;
}

// Finds the slot to write, growing the vector when the id lies past its end: id 7 with 3 slots
// resizes to 8, and the new ones start as None. The first set fixes a slot's kind; a set of the
// other kind gets null and changes nothing. The pointer holds only until the vector next grows or
// is cleared.
Slot* slotFor(int id, Kind kind) {
  if (!ShaderProperty::valid(id)) {
    spdlog::warn("[render] global shader property id {} was never looked up; value not set", id);
    return nullptr;
  }
  auto& slots = globals().slots;
  if (static_cast<std::size_t>(id) >= slots.size()) slots.resize(static_cast<std::size_t>(id) + 1);
  Slot& s = slots[static_cast<std::size_t>(id)];
  if (s.kind != Kind::None && s.kind != kind) {
    spdlog::warn("[render] global '{}' is a {}; set it as one (value not set)", ShaderProperty::name(id),
                 s.kind == Kind::Float ? "float" : "vector");
    return nullptr;
  }
  return &s;
}

// Never grows the vector. An id out of range, a slot not yet set and a slot of the other kind all
// give null, which the getters turn into 0.
const Slot* read(int id, Kind kind) {
  const auto& slots = globals().slots;
  if (id < 0 || static_cast<std::size_t>(id) >= slots.size()) return nullptr;
  const Slot& s = slots[static_cast<std::size_t>(id)];
  return s.kind == kind ? &s : nullptr;
}

// Answers an empty name here, without the warning ShaderProperty::id() would log. Any other name
// is interned on first sight, even by a read.
int knownId(std::string_view name) { return name.empty() ? ShaderProperty::kInvalid : ShaderProperty::id(name); }
}  // namespace

void ShaderGlobals::setFloat(int id, float value) {
  if (Slot* s = slotFor(id, Kind::Float)) {
    s->kind = Kind::Float;
    s->value = Vec4(value, 0, 0, 0);
    // Counts every accepted set, including one that stores the value already there.
    ++globals().version;
  }
}
void ShaderGlobals::setFloat(std::string_view name, float value) { setFloat(ShaderProperty::id(name), value); }

void ShaderGlobals::setVector(int id, const Vec4& value) {
  if (Slot* s = slotFor(id, Kind::Vector)) {
    s->kind = Kind::Vector;
    s->value = value;
    ++globals().version;
  }
}
void ShaderGlobals::setVector(std::string_view name, const Vec4& value) { setVector(ShaderProperty::id(name), value); }

float ShaderGlobals::getFloat(int id) {
  const Slot* s = read(id, Kind::Float);
  return s ? s->value.x : 0.0f;
}
float ShaderGlobals::getFloat(std::string_view name) { return getFloat(knownId(name)); }

Vec4 ShaderGlobals::getVector(int id) {
  const Slot* s = read(id, Kind::Vector);
  return s ? s->value : Vec4(0);
}
Vec4 ShaderGlobals::getVector(std::string_view name) { return getVector(knownId(name)); }

bool ShaderGlobals::hasFloat(std::string_view name) { return read(knownId(name), Kind::Float) != nullptr; }
bool ShaderGlobals::hasVector(std::string_view name) { return read(knownId(name), Kind::Vector) != nullptr; }

std::uint64_t ShaderGlobals::version() { return globals().version; }

void ShaderGlobals::clear() {
  // Also forgets each slot's kind, so an id may come back as the other one. Ids themselves stay
  // valid.
  globals().slots.clear();
  // Goes on counting rather than restarting at 0, so a version remembered from before the clear no
  // longer matches.
  ++globals().version;
}

}  // namespace marevo
