// The store page's tabs: refresh the counters when shown, and scroll shortcuts to the gems and
// coins parts of the page.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Scrollbar;
class Text;

class SetUpStoreTabs : public Behaviour<SetUpStoreTabs> {
 public:
  static constexpr float kGemsValue = 0.1136f;
  static constexpr float kCoinsValue = 0.4376f;

  Handle<Scrollbar> scrollBar;
  Handle<Text> powerupText, gemsText, coinsText, freeText;

  void onEnable() override;
  void SetGems();
  void SetCoins();

 private:
  void scrollTo(float value);
};

}  // namespace marevo
