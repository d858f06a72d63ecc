// The skin and trail catalogues (data/skins.json, data/trails.json): numbers, rarities, prices,
// requirement texts and the look each entry is drawn with. Validated when loaded: a bad file
// stops with one message naming the file, the JSON path and what was expected.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace marevo {

struct FishLook {
  std::string shape;    // "round", "slim", "tall", "long", "flat", "puffer", "ray", "turtle", "seahorse", "shark"
  std::string pattern;  // "none", "stripes", "spots", "gradient", "bands", "scales"
  Color body, accent, fins;
  float length = 1.0f;
};

struct SkinEntry {
  int number = 0;
  std::string name;
  std::string rarity;  // "common", "uncommon", "rare", "epic", "legendary", "eventSkin"
  int coinsPrice = 0, gemsPrice = 0, candyPrice = 0;
  std::array<std::string, 7> requirements;  // one per language; entry 0 empty: sold in the store
  bool wheelPrize = false;                  // also won on the wheel of fortune
  FishLook look;
};

struct TrailLook {
  Color color;
  float width = 0.2f;
  float time = 0.5f;
  bool special = false;  // carries an extra object shown during runs
};

struct TrailEntry {
  int number = 0;
  std::string name;
  int coinsPrice = 0, gemsPrice = 0, candiesPrice = 0;
  std::string requirements;
  TrailLook look;
};

struct Catalogue {
  std::vector<SkinEntry> skins;    // entry n is skin n
  std::vector<TrailEntry> trails;  // entry n is trail n

  // Throws ContentError on the first problem.
  static Catalogue load(const std::string& dataDir);
  static std::vector<SkinEntry> parseSkins(const std::string& text, const std::string& file);
  static std::vector<TrailEntry> parseTrails(const std::string& text, const std::string& file);
  static Color parseColor(const std::string& hex, const std::string& file, const std::string& path);
};

}  // namespace marevo
