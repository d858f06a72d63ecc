// The free spin's attention effect.
#include "progression/CheckIfHasSpinEffect.h"

#include "persistence/CloudVariables.h"
#include "platform/ui/Text.h"
#include "progression/DailyReward.h"

namespace marevo {

void CheckIfHasSpinEffect::SpinEffect() {
  GameObject* fx = spinEffect.get();
  if (!fx) return;
  DailyReward* timer = DailyReward::dailyReward.get();
  Text* countdown = timer ? timer->wheelTimeRemaining.get() : nullptr;
  // Only a visible, non-empty label whose text differs from SpinTranslations() counts as a
  // countdown. With no timer or no label nothing is counting, and canSpin alone decides.
  const bool counting = countdown && countdown->gameObject().activeInHierarchy() && !countdown->text().empty() &&
                        countdown->text() != DailyReward::SpinTranslations();
  fx->setActive(!counting && CloudVariables::canSpin.get() == 1);
}

}  // namespace marevo
