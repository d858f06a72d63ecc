// The take-it-as-it-is button of a rewards popup: shows what the player keeps without the
// advertisement (the coins and gems the run already credited), or a plain "no thanks".
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Image;
class Text;

class NormalRewards : public Behaviour<NormalRewards> {
 public:
  Handle<Image> imageToChange, imageToCopyCoins, imageToCopyGems;
  // coinsToCopy: the run's coins-gathered label; questCoinsToCopy: the quest popup's coins label.
  Handle<Text> coinsToCopy, questCoinsToCopy, coinsToChange, gemsToCopy;
  Handle<GameObject> noThanks, coinsOrGems;
  Handle<GameObject> gemsPart;           // may be absent
  Handle<Text> gemsTextNormalWithCoins;  // may be absent
  // The popup's rows, whose visibility says what is on offer.
  Handle<GameObject> coinsRow, gemsRow;

  void onEnable() override;
};

}  // namespace marevo
