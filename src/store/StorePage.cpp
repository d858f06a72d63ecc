// The panel, payment and owned lists the skins and trails pages share.
#include "store/StorePage.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "persistence/UtilsSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {

// Holds what the store pages have in common: the panel that switches between select, buy and
// requirement, the payment, and the owned lists kept as text in the cloud record. Showing a panel
// replaces the click action of its button, so a button never keeps the action of the skin shown
// before. Reading an owned list tolerates damaged text, while adding to one refuses it.
void bindClick(const Handle<Button>& button, std::function<void()> onClick) {
  Button* b = button.get();
  if (!b) return;
  b->onClick().removeAllListeners();
  if (onClick) b->onClick().addListener(std::move(onClick));
}

}  // namespace

// Coins win over gems, and gems over candies: coins 0 with gems 50 gives 1. A price with neither
// gives 2 even when its candies are 0, a case pay has to catch.
int StorePrice::currency() const {
  if (coins > 0) return 0;
  if (gems > 0) return 1;
  return 2;
}

void StorePage::showSelectPanel(std::function<void()> onSelect) {
  show(halloweenRequired, false);
  show(requirements, false);
  show(buy, false);
  show(select, true);
  bindClick(select, std::move(onSelect));
}

// A requirement hides everything to do with price. Without one, the buy button and a single price
// label appear, except for a candy price outside the event, which shows halloweenRequired instead.
void StorePage::showBuyPanel(const StorePrice& price, const std::string& requirement, bool eventOn,
                             std::function<void()> onBuy) {
  show(select, false);
  if (!requirement.empty()) {
    if (Text* r = requirements.get()) {
      r->setText(requirement);
      r->gameObject().setActive(true);
    }
    show(buyCoins, false);
    show(buyGems, false);
    show(buyCandy, false);
    show(buy, false);
    show(halloweenRequired, false);
  } else {
    const int currency = price.currency();
    const bool sellable = currency != 2 || eventOn;
    show(requirements, false);
    show(buy, sellable);
    show(buyCoins, currency == 0);
    show(buyGems, currency == 1);
    show(buyCandy, currency == 2 && eventOn);
    show(halloweenRequired, !sellable);
    // Both arrays follow the numbering of currency(), 0 coins, 1 gems, 2 candies, and must change
    // along with it.
    const Handle<Text>* labels[] = {&buyCoins, &buyGems, &buyCandy};
    const int amounts[] = {price.coins, price.gems, price.candies};
    if (Text* t = labels[currency]->get()) t->setText(std::to_string(amounts[currency]));
  }
  bindClick(buy, std::move(onBuy));
}

// True only when the currency service reports the amount as removed; callers must hand nothing
// over on false.
bool StorePage::pay(const StorePrice& price, std::string_view what) {
  UtilsSingleton* utils = UtilsSingleton::utils.get();
  if (!utils) {
    spdlog::warn("[store] no currency service (UtilsSingleton); {} not bought", what);
    return false;
  }
  switch (price.currency()) {
    case 0:
      return utils->RemoveCoins(price.coins);
    case 1:
      return utils->RemoveGems(price.gems);
    default:
      // An entry with no price at all also ends up here, and is refused instead of being given
      // away for 0 candies.
      if (price.candies <= 0) {
        spdlog::warn("[store] {} has no price; it is not for sale", what);
        return false;
      }
      return utils->RemoveCandies(price.candies);
  }
}

// Takes alpha from 0 to 255 and scales it to the 0 to 1 that the image expects.
void StorePage::tabAlpha(const Handle<Image>& button, const Handle<Image>& icon, int alpha) {
  for (const Handle<Image>* image : {&button, &icon})
    if (Image* i = image->get()) i->setAlpha(static_cast<float>(alpha) / 255.0f);
}

// Greys the button and drops its listeners, so a caller has to add the click action after this
// call, not before.
void StorePage::BuyState(Button& button) {
  if (Image* i = button.getComponent<Image>())
    i->setColor(Color(138 / 255.0f, 138 / 255.0f, 138 / 255.0f, 147 / 255.0f));
  button.onClick().removeAllListeners();
}

void StorePage::SelectState(Button& button) {
  if (Image* i = button.getComponent<Image>()) i->setColor(Color::white());
  button.onClick().removeAllListeners();
}

void StorePage::pressInOrder(std::initializer_list<const Handle<Button>*> buttons, std::string_view where) {
  bool first = true;
  for (const Handle<Button>* b : buttons) {
    Button* button = b->get();
    // Only the first button may be missing. With the first and third of four missing, the second
    // is pressed, the third stops the run with a warning, and the fourth is not pressed.
    if (!button && first) {
      first = false;
      continue;
    }
    first = false;
    if (!button) {
      spdlog::warn("[store] the way to {} misses a button; stopped there", where);
      return;
    }
    button->invokeClick();
  }
}

// Text that cannot be read counts as owning skin or trail 0 alone, so the page still has one entry
// to select.
std::vector<int> StorePage::owned(const CloudString& list, std::string_view what) {
  const std::string text = list.get();
  auto ids = Encodings::readIdList(text);
  if (!ids) {
    spdlog::error("[store] owned {} '{}' are not a list of numbers; read as the first one only", what, text);
    return {0};
  }
  return *ids;
}

bool StorePage::owns(const CloudString& list, int n, std::string_view what) {
  const std::vector<int> ids = owned(list, what);
  return std::find(ids.begin(), ids.end(), n) != ids.end();
}

// Returns true also when n was already in the list; false means only that the list could not be
// read and was left as it is.
bool StorePage::give(const CloudString& list, int n, std::string_view what) {
  const std::string before = list.get();
  if (!Encodings::readIdList(before)) {
    // Never write over a list that cannot be read: what is in it would be lost.
    spdlog::error("[store] owned {} '{}' are not a list of numbers; {} not added", what, before, n);
    return false;
  }
  const std::string after = Encodings::addToIdList(before, n);
  // A number already present leaves the text unchanged, so the record is not written again, though
  // Save still runs.
  if (after != before) list.set(after);
  CloudVariables::Save();
  return true;
}

}  // namespace marevo
