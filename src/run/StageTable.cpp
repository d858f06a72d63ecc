// Strict reading of the stage table: every field present, nothing unknown, colours as hex.
#include "run/StageTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

using nlohmann::json;

namespace {

// Turns the stage file's text into a StageTable or throws ContentError at the first problem. load
// reads the file and hands it to parse, which checks the five stages in order and then the
// optional lightning block. Each entry has its set of keys checked before its values are read, so
// the readers can rely on the keys being there. The table is built locally and returned at the
// end, so a failed parse leaves no half-filled result.
const std::set<std::string> kFields = {"stage", "name", "speed",   "background", "water",
                                       "light", "fog",  "ambient", "text"};

// Gives 0 to 15 for a digit in either case and -1 for other characters, which color turns into an
// error.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Requires the key to exist, which parse has checked. A value that is not a string fails the
// length test like a colour of the wrong length.
Color color(const json& entry, const std::string& file, const std::string& path, const char* key) {
  const std::string at = path + "/" + key;
  const json& v = entry.at(key);
  const std::string s = v.is_string() ? v.get<std::string>() : std::string();
  if (s.size() != 7 && s.size() != 9) throw ContentError(file, at, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
  if (s[0] != '#') throw ContentError(file, at, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
  // Alpha starts at 1 and keeps that value when only six digits are given.
  float channel[4] = {0, 0, 0, 1};
  // Reads two digits per channel after the hash. The length is 7 or 9, so i + 1 stays inside the
  // text. For \"#ff8000\" the channels are 255, 128 and 0 over 255, about 1, 0.5 and 0.
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) throw ContentError(file, at, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
    channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

LightningCycle readLightning(const json& doc, const std::string& file) {
  LightningCycle l;
  // Without the block the default cycle of 0 is returned, which means no storm.
  if (!doc.contains("lightning")) return l;
  const json& v = doc["lightning"];
  // Both names present and a size of two together rule out unknown keys.
  if (!v.is_object() || !v.contains("cycle") || !v.contains("flashes") || v.size() != 2)
    throw ContentError(file, "/lightning", "an object with \"cycle\" and \"flashes\"");
  const json& cycle = v["cycle"];
  if (!cycle.is_number() || cycle.get<double>() <= 0 || cycle.get<double>() > 600)
    throw ContentError(file, "/lightning/cycle", "a number of seconds above 0 and at most 600");
  l.cycle = cycle.get<float>();
  const json& flashes = v["flashes"];
  if (!flashes.is_array()) throw ContentError(file, "/lightning/flashes", "a list of seconds into the cycle");
  for (size_t i = 0; i < flashes.size(); ++i) {
    const std::string at = "/lightning/flashes/" + std::to_string(i);
    const json& f = flashes[i];
    // A flash has to end inside its cycle and after the one before it.
    const float earliest = l.flashes.empty() ? 0.0f : l.flashes.back() + LightningCycle::kFlashLength;
    // Without it, float rounding could refuse a flash written exactly 0.8 after the last.
    constexpr float kSlack = 1e-4f;  // for times written to one decimal
    if (!f.is_number() || f.get<float>() < earliest - kSlack ||
        f.get<float>() + LightningCycle::kFlashLength > l.cycle + kSlack)
      throw ContentError(file, at, "seconds into the cycle, at least 0.8 after the last flash, 0.8 before its end");
    l.flashes.push_back(f.get<float>());
  }
  return l;
}

}  // namespace

StageTable StageTable::parse(const std::string& text, const std::string& file) {
  // With exceptions turned off, bad JSON comes back as a discarded value, reported below as a
  // ContentError with the file's name.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  if (!doc.is_object() || !doc.contains("stages")) throw ContentError(file, "/stages", "a list of 5 stages");
  const json& list = doc["stages"];
  if (!list.is_array() || list.size() != kStages) throw ContentError(file, "/stages", "a list of 5 stages");

  StageTable table;
  for (int i = 0; i < kStages; ++i) {
    const json& e = list[static_cast<size_t>(i)];
    const std::string path = "/stages/" + std::to_string(i);
    if (!e.is_object()) throw ContentError(file, path, "an object");
    // Unknown keys are looked for before missing ones, so a misspelt field is reported under the
    // name written in the file.
    for (const auto& [key, value] : e.items()) {
      (void)value;
      if (!kFields.count(key))
        throw ContentError(file, path + "/" + key,
                           "no such field (stage, name, speed, background, water, light, fog, ambient, text)");
    }
    // Must come before the reads below: indexing a const JSON object with an absent key is
    // undefined.
    for (const auto& key : kFields)
      if (!e.contains(key)) throw ContentError(file, path + "/" + key, "a value (missing)");
    // The number has to match the position, so the first entry must say 1; swapped stages are
    // refused rather than sorted.
    if (!e["stage"].is_number_integer() || e["stage"].get<int>() != i + 1)
      throw ContentError(file, path + "/stage", "the number " + std::to_string(i + 1) + " (stages in order)");
    if (!e["name"].is_string() || e["name"].get<std::string>().empty())
      throw ContentError(file, path + "/name", "a non-empty text");
    const json& speed = e["speed"];
    if (!speed.is_number() || speed.get<double>() <= 0 || speed.get<double>() > 100)
      throw ContentError(file, path + "/speed", "a number above 0 and at most 100");
    StageLook& s = table.stages[static_cast<size_t>(i)];
    s.name = e["name"].get<std::string>();
    s.speed = speed.get<float>();
    // Equal speeds pass; 8 after 10 does not. Both sides are the stored floats, so equal numbers
    // in the file compare equal.
    if (i > 0 && s.speed < table.stages[static_cast<size_t>(i - 1)].speed)
      throw ContentError(file, path + "/speed", "a speed no lower than the previous stage's");
    s.background = color(e, file, path, "background");
    s.water = color(e, file, path, "water");
    s.light = color(e, file, path, "light");
    s.fog = color(e, file, path, "fog");
    s.ambient = color(e, file, path, "ambient");
    s.text = color(e, file, path, "text");
  }
  table.lightning = readLightning(doc, file);
  return table;
}

// The path also goes to parse, which uses it only to name the file in errors.
StageTable StageTable::load(const std::string& dataDir) {
  const std::string file = dataDir + "/stages.json";
  return parse(readContentFile(file), file);
}

}  // namespace marevo
