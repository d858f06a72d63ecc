// Typed access to the save record through the registered cloud-save service.
#include "persistence/CloudVariables.h"

#include <spdlog/spdlog.h>

#include "platform/cloudsave/CloudSaveService.h"

namespace marevo {

namespace {
// Gives each typed variable its reads and writes by passing its key to the current cloud-save
// service, which is looked up on every call and not cached. With no service, the lookup logs an
// error, reads fall back to a default and writes are dropped. Registration hands the service each
// variable's key and, where its type has them, its merge rule, default and limits.
CloudSaveService* service(std::string_view key) {
  CloudSaveService* s = CloudSaveService::instance();
  if (!s) spdlog::error("[persistence] '{}' used before the cloud-save service exists", key);
  return s;
}
}  // namespace

int CloudInt::get() const {
  auto* s = service(key);
  return s ? s->getInt(key) : defaultValue;
}
void CloudInt::set(int v) const {
  if (auto* s = service(key)) s->setInt(key, v);
}
bool CloudBool::get() const {
  auto* s = service(key);
  return s ? s->getBool(key) : defaultValue;
}
void CloudBool::set(bool v) const {
  if (auto* s = service(key)) s->setBool(key, v);
}
std::string CloudString::get() const {
  auto* s = service(key);
  return s ? s->getString(key) : std::string(defaultValue);
}
void CloudString::set(std::string_view v) const {
  if (auto* s = service(key)) s->setString(key, v);
}
// Currency has no default of its own, so a missing service reads as 0.
std::int64_t CloudCurrency::get() const {
  auto* s = service(key);
  return s ? s->getCurrency(key) : 0;
}
void CloudCurrency::set(std::int64_t v) const {
  if (auto* s = service(key)) s->setCurrency(key, v);
}

void CloudVariables::registerAll(CloudSaveService& s) {
  auto reg = [&s](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    // The choice must be made at compile time, since the types have different fields: a plain if
    // would not compile for a CloudBool, which has no minValue. The last branch takes whatever is
    // left, so a new variable type needs its own branch above it.
    if constexpr (std::is_same_v<T, CloudInt>) {
      s.registerInt(v.key, v.rule, v.defaultValue, v.minValue, v.maxValue);
    } else if constexpr (std::is_same_v<T, CloudBool>) {
      s.registerBool(v.key, v.rule, v.defaultValue);
    } else if constexpr (std::is_same_v<T, CloudString>) {
      s.registerString(v.key, v.rule, v.defaultValue);
    } else {
      s.registerCurrency(v.key, 0);
    }
  };
  // A new variable must be added here as well as declared, and the count raised.
  reg(SkinChosen);
  reg(headStartTutorial);
  reg(premium);
  reg(Coins);
  reg(Gems);
  reg(Magnets);
  reg(Headstarts);
  reg(Shields);
  reg(HighScore);
  reg(magnetTutorial);
  reg(shieldTutorial);
  reg(FishSkins);
  reg(canSpin);
  reg(clickedWheel);
  reg(usedWheelAd);
  reg(movementTutorial);
  reg(XP);
  reg(RatedGame);
  reg(timerQuest);
  reg(facebook);
  reg(twitter);
  reg(instagram);
  reg(timer);
  reg(dateNew);
  reg(dateQuestNew);
  reg(FishTrails);
  reg(TrailChosen);
  reg(Candies);
  reg(HalloweenProgress);
  reg(CandiesOnVault);
  reg(campaign);
  reg(campaignRewards);
  reg(tutorial);
}

// Does nothing, and logs nothing, when there is no service.
void CloudVariables::Save() {
  if (auto* s = CloudSaveService::instance()) s->save();
}

}  // namespace marevo
