// The one refresh of every coin, gem and candy label of the store, the skins screen, the menu and
// the campaign page.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class RefreshValuesCoinsAndGems : public Behaviour<RefreshValuesCoinsAndGems> {
 public:
  static inline Handle<RefreshValuesCoinsAndGems> refreshValuesCoinsAndGems;

  Handle<Text> shopCoins, skinsCoins, menuCoins, campaignCoins;
  Handle<Text> shopGems, skinsGems, menuGems, campaignGems;
  Handle<Text> menuCandies, skinsCandies;

  void awake() override;
  // The menu is open when the game starts.
  void start() override;
  void RefreshValues();
  // RefreshValues on the registered instance, when there is one.
  static void refresh();
};

}  // namespace marevo
