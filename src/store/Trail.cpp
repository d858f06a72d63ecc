// Prices and currency of a trail entry.
#include "store/Trail.h"

#include <charconv>

#include "store/Catalogue.h"

namespace marevo {

// Copies a catalogue entry's prices and requirement, and reads the trail number from the object's
// name.
void Trail::takeEntry(const TrailEntry& entry) {
  CoinsPrice = entry.coinsPrice;
  GemsPrice = entry.gemsPrice;
  CandiesPrice = entry.candiesPrice;
  Requirements = entry.requirements;
}

int Trail::number() const {
  const std::string& name = gameObject().name();
  int n = -1;
  // A name with no leading number leaves n at -1.
  std::from_chars(name.data(), name.data() + name.size(), n);
  return n;
}

}  // namespace marevo
