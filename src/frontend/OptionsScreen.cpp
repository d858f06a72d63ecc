// Options screen layout and the settings' wiring.
#include "frontend/OptionsScreen.h"

#include <string>
#include <vector>

#include "frontend/CheckToggleValues.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/LocalizedDropdown.h"
#include "frontend/MenuScreens.h"
#include "frontend/Options.h"
#include "frontend/SetOptionsSliders.h"
#include "frontend/StringTable.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffects.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "run/GameManager.h"
#include "frontend/FullScreenToggle.h"
#include "services/GoogleSignOutButton.h"
#include "services/UserPrivacyManager.h"
#include "world/player/onValueChangedSensibility.h"

namespace marevo {

namespace {

using T = UiTheme;
// Both the height of a row and the step to the next. Row 0 sits at -120 and row 9, the last, at
// -120 - 130 * 9 = -1290 on a card 1640 high, which leaves room for the Back button at the bottom;
// check that sum before adding a row or raising this.
constexpr float kRowHeight = 130;
// Steering sensitivity range around the default of 0.0055.
constexpr float kSensitivityMin = 0.002f, kSensitivityMax = 0.012f;

// Makes one settings line, hung from the top centre of the card, with its localized name on the
// left. The caller adds the control on the right. The index alone decides the position, so two
// rows with the same index would overlap.
GameObject& row(GameObject& card, const char* name, int index, const char* key) {
  GameObject& r = card.createChild(name);
  RectTransform& rt = RectTransform::ensure(r);
  rt.setAnchors({0.5f, 1}, {0.5f, 1});
  rt.setSize({880, kRowHeight});
  rt.setAnchoredPosition({0, -120 - kRowHeight * static_cast<float>(index)});
  UiBuild::localize(
      UiBuild::label(r, "Label", {{0, 0.5f}, {260, 0}, {490, kRowHeight}}, "", 40, T::text, TextAlignment::MiddleLeft),
      key);
  return r;
}

// These places are anchored to the row's right edge, so a negative x moves the control inwards,
// away from the label on the left.
constexpr UiPlace kSliderPlace{{1, 0.5f}, {-180, 0}, {310, 30}};
constexpr UiPlace kTogglePlace{{1, 0.5f}, {-95, 0}, {160, 84}};
constexpr UiPlace kDropdownPlace{{1, 0.5f}, {-180, 0}, {340, 96}};

}  // namespace

// Builds the hidden screen row by row, adds its entry to the main menu, and finally creates the
// Options component that runs the settings. The game manager's menu canvas, music source, camera
// and fish must be set before this call, because they are read here once. The manager must also
// outlive the screen, as the button callbacks keep a raw pointer to it. Any pointer in the pause
// controls may be null.
void OptionsScreen::build(Scene& s, GameManager& gm, const PauseControls& pause) {
  GameManager* g = &gm;
  GameObject& screen = UiBuild::canvas(s.createObject("OptionsCanvas"), 30);
  UiBuild::fill(screen, "Shade", T::deep);
  UiBuild::localize(UiBuild::label(screen, "Title", {{0.5f, 1}, {0, -140}, {1000, 150}}, "", T::title, T::text,
                                   TextAlignment::MiddleCenter),
                    "options.title");
  GameObject& card = UiBuild::panel(screen, "Card", {{0.5f, 0.5f}, {0, -120}, {960, 1640}}, T::card, "card");

  // Rows from the top; the drop-downs come first so their lists open over the rows below.
  GameObject& language = row(card, "LanguageRow", 0, "options.language");
  Dropdown& languages = UiBuild::dropdown(language, "Language", kDropdownPlace, 40, Localization::kLanguages);
  std::vector<std::string> names;
  // The position in the list is the language index that Options::setLanguage receives, so
  // options.lang0, options.lang1 and so on must follow Localization's order.
  for (int k = 0; k < Localization::kLanguages; ++k) names.push_back(Strings::text("options.lang" + std::to_string(k)));
  languages.setOptions(names);
  languages.setValueWithoutNotify(Localization::currentLanguageIndex());

  GameObject& graphics = row(card, "GraphicsRow", 1, "options.graphics");
  Dropdown& quality = UiBuild::dropdown(graphics, "Quality", kDropdownPlace, 40, 3);
  LocalizedDropdown& levels = quality.gameObject().addComponent<LocalizedDropdown>();
  // The order is fixed by the levels in Options: entry 0 is low, 1 medium, 2 high. Reordering the
  // keys would make a name select another level.
  levels.keys = {"options.low", "options.medium", "options.high"};
  levels.refresh();

  GameObject& music = row(card, "MusicRow", 2, "options.music");
  // This object name is part of the wiring: Options::changeVolume compares it to choose between
  // music and sounds. The same goes for SFXSlider below.
  Slider& musicSlider = UiBuild::slider(music, "MusicSlider", kSliderPlace, T::accent);
  GameObject& sounds = row(card, "SoundsRow", 3, "options.sounds");
  Slider& sfxSlider = UiBuild::slider(sounds, "SFXSlider", kSliderPlace, T::accent);
  // Full volume on a first start; the store's values replace these once written.
  musicSlider.setValueWithoutNotify(1);
  sfxSlider.setValueWithoutNotify(1);
  GameObject& steering = row(card, "SensitivityRow", 4, "options.sensitivity");
  Slider& sensitivity = UiBuild::slider(steering, "SensitivitySlider", kSliderPlace, T::calm);
  // The narrow range is set before the slider is handed to the sensitivity component and the game
  // manager, so both receive it with its final limits.
  sensitivity.setMinValue(kSensitivityMin);
  sensitivity.setMaxValue(kSensitivityMax);
  steering.addComponent<onValueChangedSensibility>().slider = sensitivity;
  gm.sensibilitySlider = sensitivity;

  GameObject& vibrationRow = row(card, "VibrationRow", 5, "options.vibration");
  Toggle& vibration = UiBuild::toggle(vibrationRow, "Vibration", kTogglePlace);
  vibration.gameObject().addComponent<CheckToggleValues>().toggle = vibration;
  GameObject& notificationsRow = row(card, "NotificationsRow", 6, "options.notifications");
  Toggle& notifications = UiBuild::toggle(notificationsRow, "Notifications", kTogglePlace);
  CheckToggleValues& notificationsShown = notifications.gameObject().addComponent<CheckToggleValues>();
  notificationsShown.toggle = notifications;
  // The same component serves both switches; this flag sets the notifications one apart from the
  // vibration one, which keeps the default.
  notificationsShown.notification = true;

  // Full screen on a desktop (a phone is always full screen; the switch then only keeps the wish).
  GameObject& fullScreenRow = row(card, "FullScreenRow", 7, "options.fullScreen");
  Toggle& fullScreen = UiBuild::toggle(fullScreenRow, "FullScreen", kTogglePlace);
  fullScreen.gameObject().addComponent<FullScreenToggle>().toggle = fullScreen;
  // The account: signs the local player in or out; its label follows the state and the language.
  GameObject& accountRow = row(card, "AccountRow", 8, "games.account");
  Button& signIn = UiBuild::button(accountRow, "SignIn", {{1, 0.5f}, {-180, 0}, {340, 100}}, " ", T::calm, nullptr);
  Text& player = UiBuild::label(accountRow, "Player", {{0, 0.5f}, {260, -44}, {490, 44}}, "", 30, T::soft,
                                TextAlignment::MiddleLeft);
  // Filled in first and then copied into the new component, so the player label is already there
  // when the component is created.
  GoogleSignOutButton prototype;
  prototype.playerLabel = player;
  GoogleSignOutButton& signInLabel = signIn.gameObject().addComponent<GoogleSignOutButton>(prototype);
  Handle<GoogleSignOutButton> signInHandle(signInLabel);
  languages.onValueChanged().addListener([signInHandle](int) {
    if (GoogleSignOutButton* b = signInHandle.get()) b->UpdateButtonTextLanguage();
  });
  // Usage analytics, only with the player's consent.
  GameObject& privacyRow = row(card, "PrivacyRow", 9, "privacy.analytics");
  Toggle& consent = UiBuild::toggle(privacyRow, "Analytics", kTogglePlace);
  consent.setIsOnWithoutNotify(false);  // until the player allows it
  consent.gameObject().addComponent<UserConsentForOptions>().toggle = consent;
  UserPrivacyManager& privacy = s.createObject("UserPrivacyManager").addComponent<UserPrivacyManager>();
  privacy.optionsToggle = consent;
  // The listener needs both the manager and the switch, so it holds a handle to each and does
  // nothing once either is gone.
  Handle<UserPrivacyManager> privacyHandle(privacy);
  Handle<Toggle> consentHandle(consent);
  consent.onValueChanged().addListener([privacyHandle, consentHandle](bool) {
    if (privacyHandle && consentHandle) privacyHandle->ToggleValueChanged(*consentHandle);
  });

  GameObject* screenPtr = &screen;
  // Closes the screen before bringing the menu back, and copes with a missing menu. Nothing is
  // saved here, because Options stores each setting as it changes.
  Button& back = UiBuild::button(card, "Back", {{0.5f, 0}, {0, 130}, {560, 150}}, " ", T::go, [g, screenPtr] {
    screenPtr->setActive(false);
    if (GameObject* menu = g->menuUICanvas.get()) menu->setActive(true);
  });
  if (Text* c = UiBuild::caption(back)) UiBuild::localize(*c, "common.back");
  screen.addComponent<GoBackAndroid>().backMenuButton = back;
  SetOptionsSliders& shown = screen.addComponent<SetOptionsSliders>();
  shown.sfxSlider = sfxSlider;
  shown.musicSlider = musicSlider;
  // Hidden only after its controls and components are in place.
  screen.setActive(false);
  gm.optionsUI = screen;

  // The menu's entry.
  if (GameObject* menu = gm.menuUICanvas.get()) {
    // Like the other entries of the row: an icon over its name.
    Button& entry = UiBuild::button(*menu, "OptionsButton", {{0.5f, 0}, {210, 200}, {190, 190}}, " ", T::ink,
                                    [g] { g->showOptions(); });
    UiBuild::icon(entry.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {96, 96}}, "gear");
    // The caption moves to the lower edge of the button to make room for the icon, which sits 22
    // above the centre. Its 186 width just fits inside the 190 button.
    if (Text* c = UiBuild::caption(entry)) {
      c->setFontSize(32);
      RectTransform& rt = RectTransform::ensure(c->gameObject());
      rt.setAnchors({0.5f, 0}, {0.5f, 0});
      rt.setSize({186, 50});
      rt.setAnchoredPosition({0, 32});
      UiBuild::localize(*c, "options.button");
    }
  }

  // The settings themselves: a prototype filled in, then added, so creation sees every control.
  Options o;
  o.sfxSlider = sfxSlider;
  o.musicSlider = musicSlider;
  // A pause control that was not supplied leaves its handle empty, and Options skips empty handles
  // when binding and showing.
  if (pause.sounds) o.pauseMenuSfxSlider = *pause.sounds;
  if (pause.music) o.pauseMenuMusicSlider = *pause.music;
  o.vibration = vibration;
  if (pause.vibration) o.vibrationGr = *pause.vibration;
  if (pause.notifications) o.notificationGr = *pause.notifications;
  o.notification = notifications;
  o.music = gm.audioSource;
  // The list has one entry here; Options sets every drop-down in it to the same level, so another
  // quality drop-down only needs adding.
  o.dropdownReferences.emplace_back(quality);
  o.fishGenerator = gm.fishGenerator;
  o.languageDropdown = languages;
  // Reuses the camera's effects component if it has one, so the camera does not get a second. With
  // no camera the three handles stay empty; a level then still sets the engine quality and the
  // fish.
  if (Camera* cam = gm.mainCamara.get()) {
    CameraEffects* fx = cam->gameObject().getComponent<CameraEffects>();
    if (!fx) fx = &cam->gameObject().addComponent<CameraEffects>();
    o.antialiasingGraphic = *fx;
    o.bloomGraphic = *fx;
    o.contrastGraphic = *fx;
  }
  // Must come last, since Options::awake binds and fills the controls it finds in the prototype; a
  // control set on the local copy afterwards would never be wired. It lives on its own object, not
  // on the screen, which is inactive by now, so stored settings take effect without the screen
  // being opened.
  s.createObject("Options").addComponent<Options>(o);
}

}  // namespace marevo
