// Strict reading of the catalogue tables.
#include "store/Catalogue.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

using nlohmann::json;

namespace {

// Turns the two JSON tables into vectors of checked entries. load reads the files, parseSkins and
// parseTrails walk their lists, and Reader fetches each field with its type and range tested. A
// path such as "/skins/3/look" travels along so that an error can name the exact spot. The first
// problem throws, so a partly checked list is never returned. These sets are the words allowed for
// rarity, shape and pattern, and also supply the choices named in the error.
const std::set<std::string> kRarities = {"common", "uncommon", "rare", "epic", "legendary", "eventSkin"};
const std::set<std::string> kShapes = {"round",  "slim", "tall",   "long",     "flat",
                                       "puffer", "ray",  "turtle", "seahorse", "shark"};
const std::set<std::string> kPatterns = {"none", "stripes", "spots", "gradient", "bands", "scales"};

// Keeps only a reference to the file name, so it must not outlive that string. In its methods path
// is that of the enclosing object, and the key is appended for the message.
struct Reader {
  const std::string& file;
  // The result points into the parsed document and is valid only while that lives. Testing for an
  // object first keeps a wrong type from being reported as a missing key.
  const json& at(const json& obj, const std::string& path, const char* key) const {
    if (!obj.is_object()) throw ContentError(file, path, "an object");
    auto it = obj.find(key);
    if (it == obj.end()) throw ContentError(file, path + "/" + key, "a value (missing)");
    return *it;
  }
  int integer(const json& obj, const std::string& path, const char* key, int lo, int hi) const {
    const json& v = at(obj, path, key);
    // The type test must come first, as get throws its own exception on text. 3.0 and "3" are both
    // refused. Comparing as long long lets 3000000000 fail the range instead of being cut to an
    // int.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      throw ContentError(file, path + "/" + key,
                         "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v.get<int>();
  }
  float number(const json& obj, const std::string& path, const char* key, float lo, float hi) const {
    const json& v = at(obj, path, key);
    // Whole numbers pass too, so a length of 1 need not be written 1.0.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      throw ContentError(file, path + "/" + key, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v.get<float>();
  }
  std::string text(const json& obj, const std::string& path, const char* key,
                   const std::set<std::string>* allowed = nullptr) const {
    const json& v = at(obj, path, key);
    if (!v.is_string()) throw ContentError(file, path + "/" + key, "text");
    std::string s = v.get<std::string>();
    // Without an allowed set any text passes, the empty one included.
    if (allowed && !allowed->count(s)) {
      std::string options;
      for (const auto& a : *allowed) options += (options.empty() ? "" : ", ") + a;
      throw ContentError(file, path + "/" + key, "one of " + options);
    }
    return s;
  }
  bool flag(const json& obj, const std::string& path, const char* key) const {
    const json& v = at(obj, path, key);
    if (!v.is_boolean()) throw ContentError(file, path + "/" + key, "true or false");
    return v.get<bool>();
  }
  Color color(const json& obj, const std::string& path, const char* key) const {
    return Catalogue::parseColor(text(obj, path, key), file, path + "/" + key);
  }
};

json parse(const std::string& text, const std::string& file) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  return doc;
}

// An empty list is refused, so a parsed catalogue has at least entry 0. The result refers into
// doc, which the caller must keep.
const json& list(const json& doc, const std::string& file, const char* key) {
  if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array() || doc[key].empty())
    throw ContentError(file, std::string("/") + key, "a list of entries");
  return doc[key];
}


// Allows one price or a requirement text, never both. Prices 100, 0, 0 count as one and pass
// without a text; 100, 5, 0 count as two and are refused. Only the starter, entry 0, may have
// neither, and it may still have one of them.
void checkPrice(const std::string& file, const std::string& path, int a, int b, int c, bool hasRequirement,
                bool isStarter) {
  const int priced = (a > 0) + (b > 0) + (c > 0);
  if (priced > 1) throw ContentError(file, path, "one price at most");
  if (priced == 0 && !hasRequirement && !isStarter) throw ContentError(file, path, "a price or a requirement text");
  if (priced == 1 && hasRequirement) throw ContentError(file, path, "a price or a requirement text, not both");
}

}  // namespace

// Reads pairs of hex digits in either case into channels from 0 to 1. "#ff8000" gives 1, 128 / 255
// (about 0.5) and 0, and alpha stays 1; a fourth pair, making nine characters, sets alpha.
Color Catalogue::parseColor(const std::string& hex, const std::string& file, const std::string& path) {
  auto digit = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  // The length is settled first, so the reads of hex[0] and of each pair below stay inside the
  // text.
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') throw ContentError(file, path, "a colour \"#rrggbb\"");
  float c[4] = {1, 1, 1, 1};
  // i runs 0, 2, 4 for seven characters and also 6 for nine, so i / 2 is the channel and i + 2 at
  // most the last character.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = digit(hex[i + 1]), lo = digit(hex[i + 2]);
    if (hi < 0 || lo < 0) throw ContentError(file, path, "a colour \"#rrggbb\"");
    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

// Each entry passes through field checks, then the rules that tie fields together, and is added
// only when all of it holds.
std::vector<SkinEntry> Catalogue::parseSkins(const std::string& text, const std::string& file) {
  const json doc = parse(text, file);
  const json& entries = list(doc, file, "skins");
  Reader r{file};
  std::vector<SkinEntry> out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string path = "/skins/" + std::to_string(i);
    const json& e = entries[i];
    SkinEntry s;
    s.number = r.integer(e, path, "number", 0, 9999);
    // Number and position must agree so that skin n can be found at index n. This also catches
    // gaps and duplicates: an entry at index 4 numbered 5 is refused.
    if (s.number != static_cast<int>(i))
      throw ContentError(file, path + "/number", "the entry's position, " + std::to_string(i));
    s.name = r.text(e, path, "name");
    s.rarity = r.text(e, path, "rarity", &kRarities);
    s.coinsPrice = r.integer(e, path, "coinsPrice", 0, 1000000);
    s.gemsPrice = r.integer(e, path, "gemsPrice", 0, 1000000);
    s.candyPrice = r.integer(e, path, "candyPrice", 0, 1000000);
    const json& req = r.at(e, path, "requirements");
    // The count is checked before the loop, which fills a fixed array of seven.
    if (!req.is_array() || req.size() != 7)
      throw ContentError(file, path + "/requirements", "7 texts, one per language");
    for (size_t k = 0; k < 7; ++k) {
      if (!req[k].is_string()) throw ContentError(file, path + "/requirements/" + std::to_string(k), "text");
      s.requirements[k] = req[k].get<std::string>();
    }
    // Only the first language's text decides whether there is a requirement; a text in another
    // language alone does not count.
    checkPrice(file, path, s.coinsPrice, s.gemsPrice, s.candyPrice, !s.requirements[0].empty(), s.number == 0);
    // The one optional field: when absent it stays false.
    if (e.contains("wheelPrize")) s.wheelPrize = r.flag(e, path, "wheelPrize");
    // Refuses both mismatches: an event skin with 0 candies and a common skin costing 50. Together
    // with checkPrice this means an event skin has a candy price and nothing else.
    if ((s.rarity == "eventSkin") != (s.candyPrice > 0))
      throw ContentError(file, path + "/candyPrice", "candies exactly for event skins");
    const json& look = r.at(e, path, "look");
    const std::string lp = path + "/look";
    s.look.shape = r.text(look, lp, "shape", &kShapes);
    s.look.pattern = r.text(look, lp, "pattern", &kPatterns);
    s.look.body = r.color(look, lp, "body");
    s.look.accent = r.color(look, lp, "accent");
    s.look.fins = r.color(look, lp, "fins");
    s.look.length = r.number(look, lp, "length", 0.5f, 2.0f);
    out.push_back(std::move(s));
  }
  return out;
}

// The same walk as parseSkins with fewer rules: a trail has no rarity, and its requirement is a
// single text. The candy key here is candiesPrice, while skins use candyPrice.
std::vector<TrailEntry> Catalogue::parseTrails(const std::string& text, const std::string& file) {
  const json doc = parse(text, file);
  const json& entries = list(doc, file, "trails");
  Reader r{file};
  std::vector<TrailEntry> out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string path = "/trails/" + std::to_string(i);
    const json& e = entries[i];
    TrailEntry t;
    t.number = r.integer(e, path, "number", 0, 9999);
    if (t.number != static_cast<int>(i))
      throw ContentError(file, path + "/number", "the entry's position, " + std::to_string(i));
    t.name = r.text(e, path, "name");
    t.coinsPrice = r.integer(e, path, "coinsPrice", 0, 1000000);
    t.gemsPrice = r.integer(e, path, "gemsPrice", 0, 1000000);
    t.candiesPrice = r.integer(e, path, "candiesPrice", 0, 1000000);
    t.requirements = r.text(e, path, "requirements");
    checkPrice(file, path, t.coinsPrice, t.gemsPrice, t.candiesPrice, !t.requirements.empty(), t.number == 0);
    const json& look = r.at(e, path, "look");
    const std::string lp = path + "/look";
    t.look.color = r.color(look, lp, "color");
    t.look.width = r.number(look, lp, "width", 0.01f, 2.0f);
    t.look.time = r.number(look, lp, "time", 0.05f, 5.0f);
    t.look.special = r.flag(look, lp, "special");
    out.push_back(std::move(t));
  }
  return out;
}

// The path serves both to read the file and to name it in errors. Skins are parsed first, so with
// both tables bad the skins error is the one thrown.
Catalogue Catalogue::load(const std::string& dataDir) {
  Catalogue c;
  const std::string skins = dataDir + "/skins.json";
  const std::string trails = dataDir + "/trails.json";
  c.skins = parseSkins(readContentFile(skins), skins);
  c.trails = parseTrails(readContentFile(trails), trails);
  return c;
}

}  // namespace marevo
