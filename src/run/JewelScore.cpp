// The jewel counter.
#include "run/JewelScore.h"

#include <string>

#include "persistence/PreferenceKeys.h"
#include "platform/ui/Text.h"

namespace marevo {

// Counts jewels on top of the saved total, which start must load before addScore runs, or the
// first jewel would save 1 over it.
void JewelScore::start() { totalJewels = PrefKeys::jewelScore.get(); }

void JewelScore::addScore() {
  currentLevelJewels += 1;
  totalJewels += 1;
  jewelScore = 1;
  PrefKeys::jewelScore.set(totalJewels);
  if (Text* t = JewelText.get()) t->setText(std::to_string(currentLevelJewels));
}

}  // namespace marevo
