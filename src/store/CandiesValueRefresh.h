// A candy label of its own (the event's screens): the record's Candies whenever it is shown, and
// again on every candy change, as the store's currency labels are.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Text;

class CandiesValueRefresh : public Behaviour<CandiesValueRefresh> {
 public:
  Handle<Text> candiesText;  // its own label when unset

  void awake() override;
  void onEnable() override;
  void write();
  // Every live one writes the balance again (the currency refresh calls this).
  static void refreshAll();

 private:
  static inline std::vector<Handle<CandiesValueRefresh>> live_;
};

}  // namespace marevo
