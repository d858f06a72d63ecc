// What a placed obstacle section shows: one of its coin groups, or its chest instead, and now
// and then its shark or octopus. The choice is made each time the section is activated, and so is
// its dress: the seasonal decorations while the event runs, the ordinary ones they replace otherwise.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CoinSpawn : public Behaviour<CoinSpawn> {
 public:
  static constexpr int kHazardRoll = 10;  // shark on 0, octopus on 1
  static constexpr int kChestRoll = 13;   // chest on 0

  std::vector<Handle<GameObject>> coins;
  Handle<GameObject> chest;
  Handle<GameObject> shark;
  Handle<GameObject> octopus;
  std::vector<Handle<GameObject>> halloweenObjects;
  std::vector<Handle<GameObject>> halloweenObjectsToDisable;
  int randomNumber = 0;
  bool chestActive = false;
  bool sharkActive = false;
  bool octopusActive = false;

  void onEnable() override;

  static bool HasCoinTutorial();
  static bool HasSkinTutorial();
  void EnableHalloweenObjects() { showAll(halloweenObjects, true); }
  void DisableHalloweenObjects() { showAll(halloweenObjects, false); }
  void EnableNonSeasonalObjects() { showAll(halloweenObjectsToDisable, true); }
  void DisableNonSeasonalObjects() { showAll(halloweenObjectsToDisable, false); }

  // The event's decorations shown and the ones they replace hidden, or the reverse.
  void ShowSeasonalObjects(bool eventOn);
  // The section's choice; onEnable runs it.
  void Choose();

 private:
  static void show(const Handle<GameObject>& object, bool visible);
  static void showAll(const std::vector<Handle<GameObject>>& objects, bool visible);
};

}  // namespace marevo
