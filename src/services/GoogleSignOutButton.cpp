// The sign-in control's click and its localised label.
#include "services/GoogleSignOutButton.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {

// {signed in, signed out} by language index.
constexpr std::array<std::array<const char*, 2>, 7> kLabels{{
    {"Logout", "Login"},
    {"Desconectar", "Conectar"},
    {"Desconectar", "Conectar"},
    {"Scollegare", "Collegare"},
    {"Déconnecter", "Connecter"},
    {"Отключить", "Подключиться"},
    {"Trennen", "Verbinden"},
}};

Text* captionOf(GameObject& g) {
  if (Text* t = g.getComponentInChildren<Text>(true)) return t;
  return nullptr;
}

// Who signs in from the control: the player last signed in here, else this device's own player.
std::string playerToSignIn(const CloudSaveService& cloud) {
  // The stored id is used only when it passes the service's own format check, so an absent or
  // malformed one falls through to the device id.
  const std::string last = PrefKeys::playerID.get();
  if (CloudSaveService::isValidPlayerId(last)) return last;
  std::string device;
  // Keeps letters and digits only, so a device id "ab-12" gives "player-ab12". The cast matters
  // because std::isalnum is undefined for negative char values.
  for (char c : cloud.deviceId())
    if (std::isalnum(static_cast<unsigned char>(c))) device += c;
  // At most 16 characters of the device id are used, so the result is at most 7 + 16 = 23
  // characters long; a shorter id is used whole.
  return "player-" + device.substr(0, std::min<std::size_t>(device.size(), 16));
}

}  // namespace

std::string GoogleSignOutButton::label(bool signedIn, int language) {
  // The range is tested before the cast, since a negative index would turn into a huge one;
  // anything outside 0 to 6 takes the English row.
  const auto& row = kLabels[language >= 0 && language < 7 ? static_cast<std::size_t>(language) : 0];
  return row[signedIn ? 0 : 1];
}

void GoogleSignOutButton::awake() {
  CloudSaveService* cloud = CloudSaveService::instance();
  // The callbacks capture a handle instead of this, and do nothing once it no longer yields the
  // component.
  Handle<GoogleSignOutButton> self(*this);
  if (cloud) {
    subscription_ = cloud->signedInChanged.subscribe([self](bool) {
      if (GoogleSignOutButton* me = self.get()) me->FinalUpdateButton();
    });
  }
  Button* button = gameObject().getComponent<Button>();
  // Without a button isButton_ stays false, which turns onEnable and FinalUpdateButton into
  // no-ops.
  if (!button) {
    spdlog::error("[games] the sign-in control '{}' is not a button", gameObject().name());
    return;
  }
  // Must be set before FinalUpdateButton below, which returns at once while it is false.
  isButton_ = true;
  button->onClick().addListener([self] {
    if (GoogleSignOutButton* me = self.get()) me->Click();
  });
  FinalUpdateButton();
}

void GoogleSignOutButton::onEnable() {
  if (isButton_) FinalUpdateButton();
}

void GoogleSignOutButton::onDestroy() {
  if (CloudSaveService* cloud = CloudSaveService::instance()) cloud->signedInChanged.unsubscribe(subscription_);
}

void GoogleSignOutButton::Click() {
  CloudSaveService* cloud = CloudSaveService::instance();
  if (!cloud) {
    spdlog::warn("[games] no cloud-save service; nobody can sign in");
    return;
  }
  if (cloud->isSignedIn()) {
    cloud->signOut();
  } else {
    // The service is initialised before the sign-in is requested.
    cloud->initialize(true, true, true);
    cloud->signIn(playerToSignIn(*cloud));
  }
  FinalUpdateButton();
}

void GoogleSignOutButton::UpdateButtonTextLanguage() {
  // The relabel runs 0.1 s later, and the language index is read then, not at the time of this
  // call.
  invoke("FinalUpdateButton", 0.1f, &GoogleSignOutButton::FinalUpdateButton);
}

void GoogleSignOutButton::FinalUpdateButton() {
  if (!isButton_) return;
  CloudSaveService* cloud = CloudSaveService::instance();
  // False also when there is no service, so cloud is dereferenced below only when it is not null.
  const bool in = cloud && cloud->isSignedIn();
  if (Text* t = captionOf(gameObject())) t->setText(label(in, Localization::currentLanguageIndex()));
  if (Text* p = playerLabel.get()) p->setText(in ? cloud->playerId() : std::string());
}

}  // namespace marevo
