// What the skins and trails pages share: the buy and select panel of the entry in front, paying
// in the entry's currency, the page-tab look and the owned lists of the record. Each page keeps
// its own controls here and adds its browsing and its own bookkeeping.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;
class Image;
class Text;
struct CloudString;

// An entry's three prices; the first one above 0 in the order coins, gems, candies is charged.
struct StorePrice {
  int coins = 0;
  int gems = 0;
  int candies = 0;
  // 0 coins, 1 gems, 2 candies (also when nothing is above 0: such an entry is not for sale).
  int currency() const;
};

class StorePage {
 public:
  Handle<Button> buy, select;
  Handle<Text> buyCoins, buyGems, buyCandy, requirements;
  Handle<GameObject> halloweenRequired;

  // The select button alone, bound (earlier handlers removed) to onSelect.
  void showSelectPanel(std::function<void()> onSelect);
  // A non-empty requirement text alone; otherwise the buy button with the price in its currency,
  // bound (earlier handlers removed) to onBuy. Candies are spent only while the event runs: out
  // of it a candy entry shows the event note instead of the buy button.
  void showBuyPanel(const StorePrice& price, const std::string& requirement, bool eventOn,
                    std::function<void()> onBuy);

  // Charges the price through the currency service; false (the not-enough popup open) when short,
  // and false with a log line when the entry has no price at all.
  static bool pay(const StorePrice& price, std::string_view what);

  // Shows or hides the object (or the component's object) when it still exists.
  static void show(const Handle<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
  }
  template <class T>
  static void show(const Handle<T>& component, bool visible) {
    if (T* c = component.get()) c->gameObject().setActive(visible);
  }

  // A page tab's button and icon at this alpha (0 to 255).
  static void tabAlpha(const Handle<Image>& button, const Handle<Image>& icon, int alpha);
  static void BuyState(Button& button);
  static void SelectState(Button& button);

  // Clicks each set button in order (the shortcuts from the event's menu into the store); the
  // first missing one stops the way there with a log line, an unset first (back) one is skipped.
  static void pressInOrder(std::initializer_list<const Handle<Button>*> buttons, std::string_view where);

  // The numbers in an owned list of the record; an unreadable list reads as entry 0 alone.
  static std::vector<int> owned(const CloudString& list, std::string_view what);
  static bool owns(const CloudString& list, int n, std::string_view what);
  // Adds n to the list (once) and saves; false, leaving the list as it is, when it cannot be read.
  static bool give(const CloudString& list, int n, std::string_view what);
};

}  // namespace marevo
