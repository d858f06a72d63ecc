// Currency and stock changes with their label refreshes and saves.
#include "persistence/UtilsSingleton.h"

#include <spdlog/spdlog.h>

#include <array>

#include "persistence/CloudVariables.h"
#include "persistence/Encodings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/RefreshValuesCoinsAndGems.h"

namespace marevo {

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

void write(const Handle<Text>& label, std::int64_t value) {
  if (label) label->setText(std::to_string(value));
}
void show(const Handle<GameObject>& panel, bool visible) {
  if (panel) panel->setActive(visible);
}
}  // namespace

void UtilsSingleton::awake() {
  if (!registerInstance(utils, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
}

void UtilsSingleton::start() { PopulateTextFields(); }

void UtilsSingleton::refreshLabels() {
  write(coinsText, CloudVariables::Coins.get());
  write(gemsText, CloudVariables::Gems.get());
  write(magnetsText, CloudVariables::Magnets.get());
  write(headstartText, CloudVariables::Headstarts.get());
  write(shieldText, CloudVariables::Shields.get());
  write(menuBestScore, CloudVariables::HighScore.get());
}

void UtilsSingleton::PopulateTextFields() {
  // The level displays refresh here too once levels exist.
  refreshLabels();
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

void UtilsSingleton::AddCandies(std::int64_t n) {
  CloudVariables::Candies.add(n);
  RefreshValuesCoinsAndGems::refresh();
  CloudVariables::Save();
}

void UtilsSingleton::AddXP(int n) { CloudVariables::XP.set(CloudVariables::XP.get() + n); }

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
  if (!RemoveCoins(price)) return;
  stock.currency.add(n);
  refreshLabels();
  CloudVariables::Save();
  const Handle<GameObject>& panel = this->*stock.notEnough;
  if (panel && panel->activeSelf() && gameMusic) gameMusic->unpause();
  show(panel, false);
  Engine::current().setTimeScale(1);
}

void UtilsSingleton::AddMagnets(std::int64_t n) { buyPowerUp(n, magnetPrice, kMagnets); }
void UtilsSingleton::AddHeadstart(std::int64_t n) { buyPowerUp(n, headstartPrice, kHeadstarts); }
void UtilsSingleton::AddShield(std::int64_t n) { buyPowerUp(n, shieldPrice, kShields); }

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

bool UtilsSingleton::RemoveGemsForRevive(std::int64_t n) {
  if (CloudVariables::Gems.get() < n) {
    show(notEnoughGemsPopup, true);
    return false;
  }
  CloudVariables::Gems.add(-n);
  refreshLabels();
  CloudVariables::Save();
  return true;
}

void UtilsSingleton::BuyCoins100() {
  if (RemoveGems(10)) AddCoins(100);
}
void UtilsSingleton::BuyCoins600() {
  if (RemoveGems(50)) AddCoins(600);
}
void UtilsSingleton::BuyCoins1300() {
  if (RemoveGems(100)) AddCoins(1300);
}

void UtilsSingleton::ResetPowerUpsToUnused() {
  write(magnetsText, CloudVariables::Magnets.get());
  write(headstartText, CloudVariables::Headstarts.get());
  write(shieldText, CloudVariables::Shields.get());
}

void UtilsSingleton::selectionToggle(Button& button, const StockRef& stock) {
  Image* image = button.getComponent<Image>();
  const bool white = image && image->color() == Color::white();
  const std::int64_t owned = stock.currency.get();
  if (owned > 0 && !white) {
    if (image) image->setColor(Color::white());
    write(this->*stock.label, owned - 1);  // reserved; the run takes it when used
  } else if (white) {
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
constexpr std::array<DuplicateTexts, 7> kDuplicate = {{
    {"Skin already owned, converted to ", " coins (watch an ad to receive and double them)", " coins"},
    {"Visual já possuído, convertido em ", " moedas (assistir a um anúncio para as receber e duplicá-las)", " moedas"},
    {"Diseño ya poseído, convertido en ", " monedas (mira un anuncio para recibírlas y duplicarlas)", " monedas"},
    {"Skin già posseduta, convertita in ", " monete (guarda un annuncio per riceverle e raddoppiarle)", " monete"},
    {"Skin déjà possédé, converti en ", " pièces (regardez une annonce pour les recevoir et les doubler)", " pièces"},
    {"Скин уже принадлежал, конвертирован в ", " монет (посмотрите объявление, чтобы получить и удвоить их)",
     " монет"},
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

std::vector<int> UtilsSingleton::ReturnArrayFromString(std::string_view text) {
  auto list = Encodings::ReturnArrayFromString(text);
  if (!list) {
    spdlog::error("[persistence] chest list '{}' is not a list of numbers; read as none", text);
    return {0};
  }
  return *list;
}

}  // namespace marevo
