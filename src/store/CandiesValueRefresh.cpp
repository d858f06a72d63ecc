// Candy labels outside the store's own ten.
#include "store/CandiesValueRefresh.h"

#include <algorithm>
#include <string>

#include "persistence/CloudVariables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace marevo {

// Labels enter themselves in the shared list live_ when they awake and write the balance when
// enabled; refreshAll walks the list to rewrite those on screen. Destroyed labels do not sign off:
// their dead handles are dropped at the next awake or refreshAll.
void CandiesValueRefresh::awake() {
  std::erase_if(live_, [](const Handle<CandiesValueRefresh>& h) { return !h; });
  live_.emplace_back(*this);
}

void CandiesValueRefresh::onEnable() { write(); }

void CandiesValueRefresh::write() {
  Text* label = candiesText ? candiesText.get() : getComponent<Text>();
  if (label) label->setText(std::to_string(CloudVariables::Candies.get()));
}

void CandiesValueRefresh::refreshAll() {
  std::erase_if(live_, [](const Handle<CandiesValueRefresh>& h) { return !h; });
  // Hidden labels can be skipped because onEnable writes the balance when they are shown again.
  for (const auto& h : live_)
    if (CandiesValueRefresh* c = h.get(); c && c->gameObject().activeInHierarchy()) c->write();
}

}  // namespace marevo
