// The magnet trigger.
#include "world/collectibles/CoinMagnet.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "world/collectibles/MoveToPlayer.h"

namespace marevo {

void CoinMagnet::onTriggerEnter(Collider& other) {
  GameObject& coin = other.gameObject();
  // A coin that leaves and re-enters keeps its one pull.
  if (coin.compareTag("coin") && !coin.getComponent<MoveToPlayer>()) coin.addComponent<MoveToPlayer>();
}

}  // namespace marevo
