// String tables: strict loading, lookup in the current language.
#include "frontend/StringTable.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the JSON files into one map from key to a row of texts, and serves lookups from the table
// registered through Strings::use. Loading throws at the first bad entry, while a failed lookup in
// the running game falls back to the key itself. The registered table is held by plain pointer, so
// it has to outlive its use. A missing strings directory gives an empty table.
StringTable StringTable::load(const std::string& dataDir) {
  StringTable table;
  const fs::path dir = fs::path(dataDir) / "strings";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return table;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // errors name the same file on every machine
  for (const fs::path& p : files) table.addFile("strings/" + p.filename().string(), readContentFile(p.string()));
  return table;
}

// Entries go in one by one, so a throw midway leaves the earlier keys of this file in the table.
void StringTable::addFile(const std::string& file, std::string_view jsonText) {
  // The false turns off the parser's exceptions; bad text comes back as a discarded value and is
  // reported as a ContentError naming the file.
  const json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  if (!doc.is_object()) throw ContentError(file, "", "an object of key -> list of 7 texts");
  for (const auto& [key, value] : doc.items()) {
    const std::string at = "/" + key;
    if (key.empty()) throw ContentError(file, at, "a non-empty key");
    if (!value.is_array() || value.size() != Localization::kLanguages)
      throw ContentError(file, at, "a list of 7 texts (en, pt, es, it, fr, ru, de)");
    if (auto it = rows_.find(key); it != rows_.end())
      throw ContentError(file, at, "a key not already defined in " + it->second.file);
    Entry entry{{}, file};
    for (int i = 0; i < Localization::kLanguages; ++i) {
      const json& t = value[static_cast<size_t>(i)];
      if (!t.is_string() || t.get<std::string>().empty())
        throw ContentError(file, at + "/" + std::to_string(i), "a non-empty text");
      entry.row[static_cast<size_t>(i)] = t.get<std::string>();
    }
    rows_.emplace(key, std::move(entry));
  }
}

bool StringTable::contains(std::string_view key) const { return rows_.find(std::string(key)) != rows_.end(); }

// Returns a pointer into the stored row, valid while that entry lives; a language outside the
// range gives nullptr, as an unknown key does.
const std::string* StringTable::find(std::string_view key, int language) const {
  auto it = rows_.find(std::string(key));
  if (it == rows_.end() || language < 0 || language >= Localization::kLanguages) return nullptr;
  return &it->second.row[static_cast<size_t>(language)];
}

namespace {
const StringTable* gTable = nullptr;

// The set remembers the keys already reported, so a text asked for repeatedly is logged once; the
// lock covers calls from several threads.
void reportMissing(std::string_view key) {
  static std::mutex m;
  static std::set<std::string, std::less<>> told;
  std::lock_guard lock(m);
  if (told.insert(std::string(key)).second) spdlog::warn("[strings] no text for key '{}'", key);
}
}  // namespace

void Strings::use(const StringTable* table) { gTable = table; }

std::string Strings::text(std::string_view key) { return text(key, Localization::currentLanguageIndex()); }

std::string Strings::text(std::string_view key, int language) {
  if (gTable) {
    if (const std::string* t = gTable->find(key, language)) return *t;
  }
  reportMissing(key);
  return std::string(key);
}

std::string Strings::format(std::string_view key, std::initializer_list<std::string_view> args) {
  std::string out = text(key);
  int n = 0;
  for (std::string_view a : args) {
    std::string mark(1, '{');
    mark += std::to_string(n++);
    mark += '}';
    // The search resumes behind the inserted text, so an argument that itself contains "{0}"
    // cannot be replaced over and over. With "3" and "10", "{0} / {1}" becomes "3 / 10".
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + a.size()))
      out.replace(at, mark.size(), a);
  }
  return out;
}

}  // namespace marevo
