// Store tabs.
#include "store/SetUpStoreTabs.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "store/RefreshValuesCoinsAndGems.h"

namespace marevo {

// Refreshes the currency labels when enabled and scrolls the page to fixed positions with a tween
// on the scrollbar's value.
void SetUpStoreTabs::onEnable() { RefreshValuesCoinsAndGems::refresh(); }

void SetUpStoreTabs::scrollTo(float value) {
  Scrollbar* bar = scrollBar.get();
  if (!bar) return;
  // Ends a scroll still under way, so that pressing gems and then coins does not leave two tweens
  // writing the same value.
  Tweens::kill(bar);
  Tweens::to(
      *bar, [bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); }, value, 1.0f)
      .setEase(Ease::OutBounce);
}

void SetUpStoreTabs::SetGems() { scrollTo(kGemsValue); }
void SetUpStoreTabs::SetCoins() { scrollTo(kCoinsValue); }

}  // namespace marevo
