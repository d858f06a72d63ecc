// One trail of the catalogue on the trails page: its price or requirement text and the ribbon
// template swum behind the fish in runs. The scene object is named after the trail number.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "store/StorePage.h"

namespace marevo {

struct TrailEntry;

class Trail : public Behaviour<Trail> {
 public:
  int CoinsPrice = 0;
  int GemsPrice = 0;
  int CandiesPrice = 0;
  // How to obtain it instead of buying it; empty when it is sold. One text for every language.
  std::string Requirements;
  Handle<GameObject> trail;  // the run's ribbon template
  // Where the fish copy of the page swims (the trail object itself when unset).
  Handle<GameObject> fishSpot;

  void takeEntry(const TrailEntry& entry);
  StorePrice price() const { return {CoinsPrice, GemsPrice, CandiesPrice}; }
  // 0 coins, 1 gems, 2 candies.
  int UsesCoins() const { return price().currency(); }
  // Priced in coins or gems, or obtained by a requirement; the candy trails are the event's.
  bool normalTrail() const { return CoinsPrice > 0 || GemsPrice > 0 || !Requirements.empty(); }
  // The trail number (the object's name).
  int number() const;
};

}  // namespace marevo
