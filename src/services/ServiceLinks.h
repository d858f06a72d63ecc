// The fixed web addresses the game opens (data/links.json): the store listing page of the
// rating prompt. Only plain http(s) addresses are accepted, checked when the table is loaded.
#pragma once

#include <string>

namespace marevo {

struct ServiceLinks {
  std::string storeListing;

  // Throws ContentError naming the file, the JSON path and what was expected.
  static ServiceLinks load(const std::string& dataDir);
};

}  // namespace marevo
