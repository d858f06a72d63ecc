// Store items behind the confirmation.
#include "store/AreYouSurePurchase.h"

#include <spdlog/spdlog.h>

#include "persistence/UtilsSingleton.h"
#include "platform/ui/Button.h"

namespace marevo {

// SetPurchase ties the yes button to one item number; the click closes the popup and passes the
// number to purchase, which turns it into a call on UtilsSingleton. SetPurchase has to run for
// each item offered, because the button keeps its last binding.
void AreYouSurePurchase::purchase(int i) {
  UtilsSingleton* utils = UtilsSingleton::utils.get();
  if (!utils) {
    spdlog::warn("[store] no currency service (UtilsSingleton); item {} not bought", i);
    return;
  }
  switch (i) {
    case 0:
      utils->AddMagnets(1);
      break;
    case 1:
      utils->AddHeadstart(1);
      break;
    case 2:
      utils->AddShield(1);
      break;
    case 3:
      utils->BuyCoins100();
      break;
    case 4:
      utils->BuyCoins600();
      break;
    case 5:
      utils->BuyCoins1300();
      break;
    default:
      break;
  }
}

void AreYouSurePurchase::SetPurchase(int i) {
  Button* b = yes.get();
  if (!b) return;
  // Cleared before the range test, so a bad number cannot leave the previous item bound. Without
  // clearing, one click would buy the items of earlier openings too.
  b->onClick().removeAllListeners();
  if (i < 0 || i >= kItems) {
    spdlog::warn("[store] no store item {}; the confirmation stays unbound", i);
    return;
  }
  Handle<GameObject> popup(gameObject());
  b->onClick().addListener([i, popup] {
    if (GameObject* p = popup.get()) p->setActive(false);
    purchase(i);
  });
}

}  // namespace marevo
