// The preference store as the game reaches it: static calls on the store the engine uses.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace marevo {

// Forwards every call to the store that Engine::current() hands out at that moment, so callers
// need no store pointer of their own. Nothing is held here: store() is looked up again on each
// call, so values always go to the current engine's store. These calls therefore work only while
// an engine is there to supply one.
struct Prefs {
  static PreferenceStore& store() { return Engine::current().preferences(); }
  static int getInt(std::string_view key, int d = 0) { return store().getInt(key, d); }
  static float getFloat(std::string_view key, float d = 0.0f) { return store().getFloat(key, d); }
  static std::string getString(std::string_view key, std::string_view d = {}) { return store().getString(key, d); }
  static void setInt(std::string_view key, int v) { store().setInt(key, v); }
  static void setFloat(std::string_view key, float v) { store().setFloat(key, v); }
  static void setString(std::string_view key, std::string_view v) { store().setString(key, v); }
  static bool hasKey(std::string_view key) { return store().hasKey(key); }
  static void deleteKey(std::string_view key) { store().deleteKey(key); }
  static void deleteAll() { store().deleteAll(); }
  static void save() { store().save(); }
};

}  // namespace marevo
