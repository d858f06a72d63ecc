// The interface's texts in the seven languages, read from data/strings/*.json (each file an
// object of key -> [en, pt, es, it, fr, ru, de]). One key is defined in one file only.
// `Strings` is the table the running game uses; a missing key shows the key itself (logged once).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/Localization.h"

namespace marevo {

class StringTable {
 public:
  using Row = std::array<std::string, Localization::kLanguages>;

  // Every *.json file of DIR/strings (none is fine). Throws ContentError on a bad file.
  static StringTable load(const std::string& dataDir);
  // One file's text; `file` names it in errors. Throws ContentError.
  void addFile(const std::string& file, std::string_view jsonText);

  bool contains(std::string_view key) const;
  // The text in that language; nullptr when the key is unknown.
  const std::string* find(std::string_view key, int language) const;
  std::size_t size() const { return rows_.size(); }

 private:
  struct Entry {
    Row row;
    std::string file;
  };
  std::unordered_map<std::string, Entry> rows_;
};

struct Strings {
  // The table the game shows texts from (set once content is loaded; empty before).
  static void use(const StringTable* table);
  // The text of `key` in the current language.
  static std::string text(std::string_view key);
  static std::string text(std::string_view key, int language);
  // text(key) with each "{0}", "{1}" ... replaced by the arguments in order.
  static std::string format(std::string_view key, std::initializer_list<std::string_view> args);
};

}  // namespace marevo
