// On the event menu: each time it opens, the map buttons and "n/9" labels are brought up to date
// and the vault shows what it holds (hidden while empty); the player's candies beside them.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Text;

class RefreshUIHalloweenMaps : public Behaviour<RefreshUIHalloweenMaps> {
 public:
  Handle<GameObject> menuVault;
  Handle<Text> vaultCandies;
  Handle<Text> candies;  // the candies the player holds
  Handle<GameObject> vaultButton;  // its advertisement hides it once watched

  void onEnable() override;
  void refresh();
};

}  // namespace marevo
