/*
 * Writes a doubled reward into the Text beside it on enable; coins win when both flags are set.
 */
#include "progression/CoinsTextToEnable.h"

#include <charconv>
#include <string>

#include "persistence/UtilsSingleton.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
// Reads the leading number only: "120 x" gives 120, and text without one gives 0.
int number(const Handle<Text>& label) {
  if (!label) return 0;
  const std::string& s = label->text();
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
}  // namespace

void CoinsTextToEnable::onEnable() {
  const UtilsSingleton* u = UtilsSingleton::utils.get();
  Text* label = gameObject().getComponent<Text>();
  if (!u || !label) return;
  if (coins) {
    // The duplicate price itself is not doubled: 500 with 120 gathered shows 740.
    const int shown =
        u->duplicatePriceToDisplay > 0 ? u->duplicatePriceToDisplay + 2 * number(coinsGathered) : 2 * u->coinsToReward;
    label->setText(std::to_string(shown));
  } else if (gems) {
    label->setText(std::to_string(2 * u->gemsToReward));
  }
}

}  // namespace marevo
