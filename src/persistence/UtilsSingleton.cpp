// Currency and stock changes with their label refreshes and saves.
#include "persistence/UtilsSingleton.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/MenuLevelDisplay.h"
#include "progression/QuestGiver.h"
#include "progression/RewardsCanvas.h"
#include "run/GameManager.h"
#include "store/Catalogue.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "store/SetSkins.h"
#include "world/player/PlayerController.h"

namespace marevo {

// Changes the player's currencies, power-ups and skins in CloudVariables and keeps the labels in
// step. A StockRef bundles what differs between the three power-ups, so buying, using and
// selecting share one routine each; its member pointers are resolved on the instance at call time.
// Gains save at once, apart from XP, while RemoveCoins, RemoveGems and RemoveCandies leave the
// save to whoever completes the exchange. Run rewards take two steps: SetRewardsPopup stores and
// shows the amounts, and GetRewards pays them out.
struct StockRef {
  const CloudCurrency& currency;
  Handle<Text> UtilsSingleton::*label;
  Handle<GameObject> UtilsSingleton::*notEnough;
};

namespace {
const StockRef kMagnets{CloudVariables::Magnets, &UtilsSingleton::magnetsText, &UtilsSingleton::notEnoughMagnets};
const StockRef kHeadstarts{CloudVariables::Headstarts, &UtilsSingleton::headstartText,
                           &UtilsSingleton::notEnoughHeadstarts};
const StockRef kShields{CloudVariables::Shields, &UtilsSingleton::shieldText, &UtilsSingleton::notEnoughShields};

// Does nothing without a label, so a scene that lacks some of them can still change the amounts.
void write(const Handle<Text>& label, std::int64_t value) {
  if (label) label->setText(std::to_string(value));
}
void show(const Handle<GameObject>& panel, bool visible) {
  if (panel) panel->setActive(visible);
}
}  // namespace

void UtilsSingleton::awake() {
  // A second instance stops here and is not made to outlive its scene.
  if (!registerInstance(utils, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
}

void UtilsSingleton::start() { PopulateTextFields(); }

// Rewrites each label from the record, which also undoes the lowered counts that selectionToggle
// shows for reserved power-ups.
void UtilsSingleton::refreshLabels() {
  write(coinsText, CloudVariables::Coins.get());
  write(gemsText, CloudVariables::Gems.get());
  write(magnetsText, CloudVariables::Magnets.get());
  write(headstartText, CloudVariables::Headstarts.get());
  write(shieldText, CloudVariables::Shields.get());
  write(menuBestScore, CloudVariables::HighScore.get());
}

void UtilsSingleton::PopulateTextFields() {
  refreshLabels();
  if (levelDisplay) levelDisplay->RefreshValue();
  if (campaignLevelDisplay) campaignLevelDisplay->RefreshValue();
}

void UtilsSingleton::AddCoins(std::int64_t n) {
  CloudVariables::Coins.add(n);
  refreshLabels();
  RefreshValuesCoinsAndGems::refresh();
  CloudVariables::Save();
}

void UtilsSingleton::AddGems(std::int64_t n) {
  CloudVariables::Gems.add(n);
  refreshLabels();
  RefreshValuesCoinsAndGems::refresh();
  CloudVariables::Save();
}

// Skips refreshLabels, which has no candy label to write.
void UtilsSingleton::AddCandies(std::int64_t n) {
  CloudVariables::Candies.add(n);
  RefreshValuesCoinsAndGems::refresh();
  CloudVariables::Save();
}

// Neither refreshes a label nor saves, so the caller has to do both.
void UtilsSingleton::AddXP(int n) {
  // Saturates: the record keeps XP within its range, and a sum past it must not wrap round.
  const std::int64_t sum = static_cast<std::int64_t>(CloudVariables::XP.get()) + n;
  CloudVariables::XP.set(static_cast<int>(
      std::clamp<std::int64_t>(sum, CloudVariables::XP.minValue, CloudVariables::XP.maxValue)));
}

void UtilsSingleton::AddMagnetsReward(std::int64_t n) {
  CloudVariables::Magnets.add(n);
  refreshLabels();
  CloudVariables::Save();
}

void UtilsSingleton::AddHeadstartReward(std::int64_t n) {
  CloudVariables::Headstarts.add(n);
  refreshLabels();
  CloudVariables::Save();
}

void UtilsSingleton::AddShieldReward(std::int64_t n) {
  CloudVariables::Shields.add(n);
  refreshLabels();
  CloudVariables::Save();
}

// All or nothing: short of n, it opens the popup and takes no coins. On success it does not save;
// buyPowerUp does so after adding the goods, so one save covers both price and purchase.
bool UtilsSingleton::RemoveCoins(std::int64_t n) {
  if (CloudVariables::Coins.get() < n) {
    show(notEnoughCoinsPopup, true);
    return false;
  }
  CloudVariables::Coins.add(-n);
  refreshLabels();
  RefreshValuesCoinsAndGems::refresh();
  return true;
}

bool UtilsSingleton::RemoveGems(std::int64_t n) {
  if (CloudVariables::Gems.get() < n) {
    show(notEnoughGemsPopup, true);
    return false;
  }
  CloudVariables::Gems.add(-n);
  refreshLabels();
  RefreshValuesCoinsAndGems::refresh();
  return true;
}

bool UtilsSingleton::RemoveCandies(std::int64_t n) {
  if (CloudVariables::Candies.get() < n) {
    show(notEnoughCandiesPopup, true);
    return false;
  }
  CloudVariables::Candies.add(-n);
  RefreshValuesCoinsAndGems::refresh();
  return true;
}

void UtilsSingleton::buyPowerUp(std::int64_t n, int price, const StockRef& stock) {
  // On refusal the game stays as it was, still paused if consumePowerUp had stopped it.
  if (!RemoveCoins(price)) return;
  stock.currency.add(n);
  refreshLabels();
  CloudVariables::Save();
  const Handle<GameObject>& panel = this->*stock.notEnough;
  // The panel's being open is the sign that consumePowerUp paused the music, so this test must
  // come before the panel is hidden. A purchase made elsewhere leaves the music alone.
  if (panel && panel->activeSelf() && gameMusic) gameMusic->unpause();
  show(panel, false);
  Engine::current().setTimeScale(1);
}

void UtilsSingleton::AddMagnets(std::int64_t n) { buyPowerUp(n, magnetPrice, kMagnets); }
void UtilsSingleton::AddHeadstart(std::int64_t n) { buyPowerUp(n, headstartPrice, kHeadstarts); }
void UtilsSingleton::AddShield(std::int64_t n) { buyPowerUp(n, shieldPrice, kShields); }

// Takes one from the stock for use in the run. With none left it stops music and time and opens
// the offer panel; buyPowerUp reverses all three after a purchase.
bool UtilsSingleton::consumePowerUp(const StockRef& stock) {
  if (stock.currency.get() <= 0) {
    if (gameMusic) gameMusic->pause();
    show(this->*stock.notEnough, true);
    Engine::current().setTimeScale(0);
    return false;
  }
  stock.currency.add(-1);
  refreshLabels();
  CloudVariables::Save();
  return true;
}

bool UtilsSingleton::RemoveMagnet() { return consumePowerUp(kMagnets); }
bool UtilsSingleton::RemoveHeadstart() { return consumePowerUp(kHeadstarts); }
bool UtilsSingleton::RemoveShield() { return consumePowerUp(kShields); }

// Saves by itself, unlike RemoveGems, because no gain follows that would do it, and does so before
// the run continues.
bool UtilsSingleton::RemoveGemsForRevive(std::int64_t n) {
  if (CloudVariables::Gems.get() < n) {
    show(notEnoughGemsPopup, true);
    return false;
  }
  CloudVariables::Gems.add(-n);
  refreshLabels();
  CloudVariables::Save();
  if (GameManager* gm = GameManager::gameManager.get()) gm->continueGame();
  return true;
}

// A failed RemoveGems has already opened the popup, so no coins follow. On success the save inside
// AddCoins also covers the gems spent.
void UtilsSingleton::BuyCoins100() {
  if (RemoveGems(10)) AddCoins(100);
}
void UtilsSingleton::BuyCoins600() {
  if (RemoveGems(50)) AddCoins(600);
}
void UtilsSingleton::BuyCoins1300() {
  if (RemoveGems(100)) AddCoins(1300);
}

// A reservation lowers only the label, never the record, so writing the recorded amounts again
// gives it back.
void UtilsSingleton::ResetPowerUpsToUnused() {
  write(magnetsText, CloudVariables::Magnets.get());
  write(headstartText, CloudVariables::Headstarts.get());
  write(shieldText, CloudVariables::Shields.get());
}

void UtilsSingleton::selectionToggle(Button& button, const StockRef& stock) {
  Image* image = button.getComponent<Image>();
  // The button's colour is the only record of the selection: white means selected.
  const bool white = image && image->color() == Color::white();
  const std::int64_t owned = stock.currency.get();
  // With 3 owned, the first press turns the button white and shows 2; the next restores the colour
  // and shows 3. With none owned and nothing selected, the offer panel opens instead.
  if (owned > 0 && !white) {
    if (image) image->setColor(Color::white());
    write(this->*stock.label, owned - 1);  // reserved; the run takes it when used
  } else if (white) {
    // Needs no null check, as white is true only when there is an image.
    image->setColor(initialButtonColor);
    write(this->*stock.label, owned);
  } else {
    show(this->*stock.notEnough, true);
  }
}

void UtilsSingleton::RemoveMagnetVisual(Button& button) { selectionToggle(button, kMagnets); }
void UtilsSingleton::HeadstartVisual(Button& button) { selectionToggle(button, kHeadstarts); }

namespace {
struct DuplicateTexts {
  const char* prefix;
  const char* rewardSuffix;
  const char* wheelSuffix;
};
// Rows are picked by Localization's language index, so their order must follow it. Row 0, English,
// also serves any index outside 1 to 6.
constexpr std::array<DuplicateTexts, 7> kDuplicate = {{
    {"Skin already owned, converted to ", " coins (watch an ad to receive and double them)", " coins"},
    {"Visual já possuído, convertido em ", " moedas (assistir a um anúncio para as receber e duplicá-las)", " moedas"},
    {"Diseño ya poseído, convertido en ", " monedas (mira un anuncio para recibírlas y duplicarlas)", " monedas"},
    {"Skin già posseduta, convertita in ", " monete (guarda un annuncio per riceverle e raddoppiarle)", " monete"},
    {"Skin déjà possédé, converti en ", " pièces (regardez une annonce pour les recevoir et les doubler)", " pièces"},
    {"Скин уже принадлежал, конвертирован в ", " монет (посмотрите объявление, чтобы получить и удвоить их)", " монет"},
    {"Skin bereits im Besitz, umgewandelt in ",
     " Münzen (sehen Sie eine Anzeige, um sie zu erhalten und zu verdoppeln)", " Münzen"},
}};

const DuplicateTexts& duplicateTexts() {
  const int index = Localization::currentLanguageIndex();
  return kDuplicate[index >= 1 && index <= 6 ? static_cast<size_t>(index) : 0];
}
}  // namespace

std::string UtilsSingleton::SkinAlreadyOwned(int coins) {
  const auto& t = duplicateTexts();
  return t.prefix + std::to_string(coins) + t.rewardSuffix;
}

std::string UtilsSingleton::WheelSkinAlreadyOwned(int coins) {
  const auto& t = duplicateTexts();
  return t.prefix + std::to_string(coins) + t.wheelSuffix;
}

void UtilsSingleton::SaveQuestProgress() {
  // A quest manager on this same object is preferred over the shared one.
  QuestGiver* giver = gameObject().getComponent<QuestGiver>();
  if (!giver) giver = QuestGiver::questGiver.get();
  if (!giver) {
    spdlog::warn("[persistence] no quest manager; quest progress not saved");
    return;
  }
  giver->SaveQuestProgress();
}

// ---------------------------------------------------------------- rewards popup and skins

void UtilsSingleton::SetRewardsPopup(int coins, int gems, int fish) {
  // Cleared before anything can return, so that amounts left from an earlier popup cannot be paid
  // out by GetRewards.
  coinsToReward = gemsToReward = fishToReward = duplicatePriceToDisplay = 0;
  // Fish 0 stands for no skin and selects the plain popup; the other one is hidden so that the two
  // never show together.
  const Handle<GameObject>& popup = fish != 0 ? rewardsPopup : rewardsPopupNoSkin;
  show(fish != 0 ? rewardsPopupNoSkin : rewardsPopup, false);
  if (!popup) {
    spdlog::error("[rewards] no rewards popup in the scene; the results follow without it");
    return;
  }
  // Hidden first, so that its buttons choose their captions again when it opens.
  popup->setActive(false);
  RewardsCanvas* layout = popup->getComponent<RewardsCanvas>();
  if (layout) layout->ResetCanvas();
  auto showRow = [](const Handle<GameObject>& row, const Handle<Text>& label, int amount) {
    if (row) row->setActive(true);
    write(label, amount);
  };
  if (coins != 0) {
    if (layout) showRow(layout->coins, layout->coinsText, coins);
    coinsToReward = coins;
  }
  if (gems != 0) {
    if (layout) showRow(layout->gems, layout->gemsText, gems);
    gemsToReward = gems;
    if (coins != 0 && layout) layout->CoinsAndGemsPosition();
  }
  // True when just one of the two is given; with both, CoinsAndGemsPosition has already been
  // called.
  if (layout && ((coins > 0 && gems == 0) || (gems > 0 && coins == 0))) layout->OnlyCoinOrOnlyGem();
  if (fish != 0) {
    if (layout) layout->SkinPosition();
    // The caught fish stands on the preview stage; the popup names it.
    if (layout && layout->fishName && catalogue && fish >= 0 && fish < static_cast<int>(catalogue->skins.size()))
      layout->fishName->setText(catalogue->skins[static_cast<size_t>(fish)].name);
    if (GameManager* gm = GameManager::gameManager.get()) gm->ChangeSkin(fish);
    if (PlayerHasSkin(fish)) {
      // An owned skin turns into coins at twice its value, while the row shows it once. With 100
      // coins and a rare skin worth 100, GetRewards will pay 300, the row shows 200 and the note
      // names 100.
      const int d = DuplicateValue(fish);
      duplicatePriceToDisplay = 2 * d;
      coinsToReward += 2 * d;
      if (layout) showRow(layout->coins, layout->coinsText, coinsToReward - d);
      if (layout && layout->duplicateText) {
        layout->duplicateText->setActive(true);
        if (Text* note = layout->duplicateText->getComponent<Text>()) note->setText(SkinAlreadyOwned(d));
      }
    } else {
      fishToReward = fish;
    }
  }
  popup->setActive(true);
}

void UtilsSingleton::GetRewards() {
  if (coinsToReward > 0) AddCoins(coinsToReward);
  if (gemsToReward > 0) AddGems(gemsToReward);
  if (fishToReward > 0) {
    GivePlayerSkin(fishToReward);
    gotASkin = true;
  }
  // Clearing the amounts keeps a second call from paying the same rewards again.
  coinsToReward = gemsToReward = fishToReward = duplicatePriceToDisplay = 0;
}

bool UtilsSingleton::PlayerHasSkin(int fish) {
  const std::string owned = CloudVariables::FishSkins.get();
  auto list = Encodings::readIdList(owned);
  if (!list) {
    spdlog::error("[skins] owned-skins list '{}' is not a list of numbers", owned);
    // An unreadable list counts as not owned; GivePlayerSkin then declines to write to it.
    return false;
  }
  return std::find(list->begin(), list->end(), fish) != list->end();
}

void UtilsSingleton::GivePlayerSkin(int fish) {
  // Through the skins store when it is in the scene, which also reports the fish achievements.
  if (SetSkins* store = SetSkins::setSkins.get()) {
    store->GivePlayerSkin(fish);
    return;
  }
  const std::string owned = CloudVariables::FishSkins.get();
  if (!Encodings::readIdList(owned)) {
    // Never rewrite a list we cannot read: the skins in it would be lost.
    spdlog::error("[skins] owned-skins list '{}' is not a list of numbers; skin {} not added", owned, fish);
    return;
  }
  const std::string updated = Encodings::addToIdList(owned, fish);
  // An already owned skin leaves the text unchanged, so the field is not set again.
  if (updated != owned) CloudVariables::FishSkins.set(updated);
  CloudVariables::Save();
}

// The wheel pays a duplicate at once and at its single value, not doubled as in SetRewardsPopup.
void UtilsSingleton::GivePlayerSkinWheel(int fish) {
  if (PlayerHasSkin(fish)) {
    const int d = DuplicateValue(fish);
    if (duplicateWheelText) {
      duplicateWheelText->setText(WheelSkinAlreadyOwned(d));
      duplicateWheelText->gameObject().setActive(true);
    }
    AddCoins(d);
  } else {
    // Hides the note that an earlier duplicate may have left showing.
    if (duplicateWheelText) duplicateWheelText->gameObject().setActive(false);
    GivePlayerSkin(fish);
  }
}

// An unlisted rarity is worth 30, the same as common; an event skin is listed, at 0, so it does
// not fall through to that.
int UtilsSingleton::DuplicateValueOfRarity(std::string_view rarity) {
  static constexpr std::pair<std::string_view, int> kValues[] = {{"common", 30}, {"uncommon", 60},   {"rare", 100},
                                                                 {"epic", 150},  {"legendary", 300}, {"eventSkin", 0}};
  for (const auto& [name, coins] : kValues)
    if (name == rarity) return coins;
  return 30;  // an entry without a rarity counts as common
}

int UtilsSingleton::DuplicateValue(int fish) const {
  // The index is checked before use because fish is a position in the catalogue; a bad one is
  // worth nothing instead of the default 30.
  if (!catalogue || fish < 0 || fish >= static_cast<int>(catalogue->skins.size())) {
    spdlog::error("[skins] skin {} is not in the catalogue; it is worth no coins", fish);
    return 0;
  }
  return DuplicateValueOfRarity(catalogue->skins[static_cast<size_t>(fish)].rarity);
}

std::vector<int> UtilsSingleton::ReturnArrayFromString(std::string_view text) {
  auto list = Encodings::ReturnArrayFromString(text);
  if (!list) {
    spdlog::error("[persistence] chest list '{}' is not a list of numbers; read as none", text);
    // The same result as for an empty text, so callers always get at least one element and cannot
    // tell the two cases apart.
    return {0};
  }
  return *list;
}

}  // namespace marevo
