// The one refresh of every coin, gem and candy label of the store, the skins screen, the menu and
// the campaign page.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class RefreshValuesCoinsAndGems : public Behaviour<RefreshValuesCoinsAndGems> {
 public:
  static inline Handle<RefreshValuesCoinsAndGems> refreshValuesCoinsAndGems;

  Handle<Text> shopCoins, skinsCoins, menuCoins, campaignCoins;
  Handle<Text> shopGems, skinsGems, menuGems, campaignGems;
  Handle<Text> menuCandies, skinsCandies;
  // The menu's candy counter: up only while the event runs (candies buy nothing out of it).
  Handle<GameObject> menuCandiesBox;

  void awake() override;
  // The menu is open when the game starts.
  void start() override;
  // The ten labels and every CandiesValueRefresh; the menu's candy counter follows the event.
  void RefreshValues();
  // RefreshValues on the registered instance, when there is one.
  static void refresh();
};

}  // namespace marevo
