/*
 * Sets up the decline button each time it is enabled, according to which of the coins and gems
 * rows is active. The coin amount is copied from another label and the gem amount comes from
 * UtilsSingleton, so the rows and both amounts must be ready before this object is enabled.
 */
#include "progression/NormalRewards.h"

#include <string>

#include "persistence/UtilsSingleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"

namespace marevo {

namespace {
// Looks at the object's own switch, so a row counts even while a parent is inactive.
bool showing(const Handle<GameObject>& g) { return g && g->activeSelf(); }
void show(const Handle<GameObject>& g, bool visible) {
  if (g) g->setActive(visible);
}
}  // namespace

void NormalRewards::onEnable() {
  // An earlier showing with both rewards may have left the gems part visible and the button
  // raised.
  show(gemsPart, false);
  if (coinsOrGems) RectTransform::ensure(*coinsOrGems).setAnchoredPosition({0, 0});
  const UtilsSingleton* u = UtilsSingleton::utils.get();
  const int gemsReward = u ? u->gemsToReward : 0;

  auto copyCoins = [this] {
    const GameManager* gm = GameManager::gameManager.get();
    const bool questsShowing = gm && gm->questCanvas && gm->questCanvas->activeInHierarchy();
    // The quest label is used only while its canvas is really on screen.
    const Handle<Text>& from = questsShowing && questCoinsToCopy ? questCoinsToCopy : coinsToCopy;
    if (coinsToChange && from) coinsToChange->setText(from->text());
    if (imageToChange && imageToCopyCoins) imageToChange->setSprite(imageToCopyCoins->sprite());
  };

  const bool coins = showing(coinsRow), gems = showing(gemsRow);
  if (coins && gems) {
    show(gemsPart, true);
    if (coinsOrGems) RectTransform::ensure(*coinsOrGems).setAnchoredPosition({0, 25});
    show(coinsOrGems, true);
    copyCoins();
    show(noThanks, false);
    if (gemsTextNormalWithCoins) gemsTextNormalWithCoins->setText(std::to_string(gemsReward));
  } else if (coins) {
    copyCoins();
    show(coinsOrGems, true);
    show(noThanks, false);
  } else if (gems) {
    // Gems alone borrow the coins' text and image, so the separate gems part stays hidden.
    if (coinsToChange) coinsToChange->setText(std::to_string(gemsReward));
    if (imageToChange && imageToCopyGems) imageToChange->setSprite(imageToCopyGems->sprite());
    show(coinsOrGems, true);
    show(noThanks, false);
  } else {
    show(coinsOrGems, false);
    show(noThanks, true);
  }
}

}  // namespace marevo
