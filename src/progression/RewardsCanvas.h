// Layout of a rewards popup: the coins and gems rows, the duplicate-skin note and the plus sign
// between the rows, placed for what the run produced.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Text;

class RewardsCanvas : public Behaviour<RewardsCanvas> {
 public:
  Handle<GameObject> coins, gems, duplicateText, plus;  // the last two may be absent
  Handle<Text> coinsText, gemsText;
  Handle<GameObject> blackBG;
  // The caught fish's name, shown under the preview (absent on the no-fish popup).
  Handle<Text> fishName;

  void ResetCanvas();
  void SkinPosition();
  void CoinsAndGemsPosition();
  void OnlyCoinOrOnlyGem();

  bool coinsShowing() const;
  bool gemsShowing() const;
};

}  // namespace marevo
