// Price labels.
#include "store/StoreCanvas.h"

#include <string>

#include "platform/engine/Registration.h"
#include "platform/ui/Text.h"

namespace marevo {

// Registers itself on awake and writes the three prices to their labels on enabling, so a price
// changed while the screen is up appears the next time it is enabled.
void StoreCanvas::awake() { registerInstance(storeCanvas, *this); }

void StoreCanvas::onEnable() {
  if (Text* t = magnetPriceText.get()) t->setText(std::to_string(magnetPrice));
  if (Text* t = headstartPriceText.get()) t->setText(std::to_string(headStartPrice));
  if (Text* t = shieldPriceText.get()) t->setText(std::to_string(shieldPrice));
}

}  // namespace marevo
