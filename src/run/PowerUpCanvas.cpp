// The buy popup's price and runtime listener.
#include "run/PowerUpCanvas.h"

#include <string>

#include "persistence/UtilsSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace marevo {

// Shows one power-up's object and ties the buy button to it. onEnable looks at which object is
// active, so a Set method has to come first; called later, it leaves the old price and listener in
// place.
void PowerUpCanvas::show(const Handle<GameObject>& which) {
  // Matches by address, so a copied handle would hide all three.
  for (const Handle<GameObject>* child : {&magnet, &headStart, &shield})
    if (GameObject* g = child->get()) g->setActive(child == &which);
}

void PowerUpCanvas::SetMagnet() { show(magnet); }
void PowerUpCanvas::SetHeadStart() { show(headStart); }
void PowerUpCanvas::SetShield() { show(shield); }

void PowerUpCanvas::onEnable() {
  Button* b = buy.get();
  if (!b) return;
  // Without this, every enable would add a listener and one click would run several.
  b->onClick().removeAllListeners();
  UtilsSingleton* u = UtilsSingleton::utils.get();
  if (!u) return;
  auto setPrice = [this](int value) {
    if (Text* t = price.get()) t->setText(std::to_string(value));
  };
  auto active = [](const Handle<GameObject>& g) { return g && g->activeSelf(); };
  // Looked up again at each click, since the object may be gone by then.
  Handle<UtilsSingleton> utils(*u);
  if (active(magnet)) {
    setPrice(u->magnetPrice);
    b->onClick().addListener([utils] {
      if (UtilsSingleton* x = utils.get()) x->RemoveMagnet();
    });
  } else if (active(headStart)) {
    setPrice(u->headstartPrice);
    b->onClick().addListener([utils] {
      if (UtilsSingleton* x = utils.get()) x->RemoveHeadstart();
    });
  } else if (active(shield)) {
    setPrice(u->shieldPrice);
    b->onClick().addListener([utils] {
      if (UtilsSingleton* x = utils.get()) x->RemoveShield();
    });
  }
}

}  // namespace marevo
