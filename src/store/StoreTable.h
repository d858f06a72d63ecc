// The store front's prices (data/store.json): coins for one magnet, one head start and one shield.
// Validated when loaded: a bad file stops with one message naming the file, the JSON path and
// what was expected.
#pragma once

#include <string>

namespace marevo {

struct StoreTable {
  int magnetPrice = 0;
  int headStartPrice = 0;
  int shieldPrice = 0;

  // Throws ContentError on the first problem.
  static StoreTable load(const std::string& dataDir);
  static StoreTable parse(const std::string& text, const std::string& file);
};

}  // namespace marevo
