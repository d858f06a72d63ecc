// Settings: stored on change, shown from the store, applied at start.
#include "frontend/Options.h"

#include <spdlog/spdlog.h>

#include "frontend/SoundManager.h"
#include "persistence/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registration.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/Localization.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/NotificationsAndroid.h"

namespace marevo {

namespace {

// Keeps the controls, the preference store and the running game in step. At awake the single
// registered instance subscribes to its controls, then loads stored values into them and applies
// the volumes and graphics level. After that a player's change travels from the control's listener
// to a handler that writes the store and, for volume, graphics and language, applies the result.
// Values shown by code go through the WithoutNotify setters, so showing a value never runs the
// handlers that store it. Most controls are optional: an empty handle is skipped.
constexpr int kLow = 0, kMedium = 1, kHigh = 2;

void showOn(const Handle<Toggle>& t, bool on) {
  if (Toggle* toggle = t.get()) toggle->setIsOnWithoutNotify(on);
}

void showValue(const Handle<Slider>& s, float v) {
  if (Slider* slider = s.get()) slider->setValueWithoutNotify(v);
}

void setSoundPlayerVolume(float v) {
  if (SoundManager* sm = SoundManager::soundManager.get())
    if (AudioSource* src = sm->audioSource.get()) src->setVolume(v);
}

}  // namespace

void Options::awake() {
  // A second instance stops here, before it subscribes to any control, so one change is not
  // handled twice.
  if (!registerInstance(options, *this)) return;
  bindControls();
  // With no stored level, neither the drop-downs nor the engine quality are touched here, and the
  // level already in force stays.
  if (PrefKeys::graphicsQuality.exists()) {
    setDropdownsWithoutApplying(PrefKeys::graphicsQuality.get());
    applyLevel(levelForDropdownValue(PrefKeys::graphicsQuality.get()));
  }
  showSwitches();
  if (PrefKeys::optionsSFX.exists()) {
    showValue(sfxSlider, PrefKeys::optionsSFX.get());
    showValue(pauseMenuSfxSlider, PrefKeys::optionsSFX.get());
  }
  if (PrefKeys::optionsMusic.exists()) {
    showValue(musicSlider, PrefKeys::optionsMusic.get());
    showValue(pauseMenuMusicSlider, PrefKeys::optionsMusic.get());
  }
  // The slider is the source here: it holds the stored volume if there was one, otherwise the
  // value it was built with. Writing it back means the key exists from the first start on; a
  // slider built at 1 with nothing stored gives volume 1 and stores 1.
  if (Slider* m = musicSlider.get()) {
    if (AudioSource* src = music.get()) src->setVolume(m->value());
    PrefKeys::optionsMusic.set(m->value());
  }
  if (Slider* s = sfxSlider.get()) {
    setSoundPlayerVolume(s->value());
    PrefKeys::optionsSFX.set(s->value());
  }
}

void Options::start() {
  // The guard matters because FinalChangeAllDropdowns reads the key without checking that it
  // exists.
  if (PrefKeys::graphicsQuality.exists()) FinalChangeAllDropdowns();
  if (Dropdown* d = languageDropdown.get()) d->setValueWithoutNotify(Localization::currentLanguageIndex());
}

// Runs from awake, on the component that lives in the scene, so the handle refers to that one and
// not to a prototype it was copied from. Listeners hold handles instead of raw pointers and check
// them on each call, as a control may outlive this component.
void Options::bindControls() {
  Handle<Options> self(*this);
  for (const Handle<Slider>* s : {&sfxSlider, &musicSlider, &pauseMenuSfxSlider, &pauseMenuMusicSlider}) {
    if (Slider* slider = s->get()) {
      Handle<Slider> which(*slider);
      slider->onValueChanged().addListener([self, which](float) {
        if (self && which) self->changeVolume(*which);
      });
    }
  }
  // The bool passed by the event is ignored: each handler reads its own toggle again. That is why
  // the twin switches need separate methods although they write the same key.
  auto onToggle = [self](const Handle<Toggle>& t, void (Options::*op)()) {
    if (Toggle* toggle = t.get())
      toggle->onValueChanged().addListener([self, op](bool) {
        if (Options* me = self.get()) (me->*op)();
      });
  };
  onToggle(vibration, &Options::setVibration);
  onToggle(vibrationGr, &Options::setVibrationGr);
  onToggle(notification, &Options::setNotification);
  onToggle(notificationGr, &Options::setNotificationGr);
  for (const Handle<Dropdown>& d : dropdownReferences) {
    if (Dropdown* dropdown = d.get()) {
      Handle<Dropdown> which(*dropdown);
      dropdown->onValueChanged().addListener([self, which](int) {
        if (self && which) self->dropdownValue(*which);
      });
    }
  }
  if (Dropdown* d = languageDropdown.get()) {
    d->onValueChanged().addListener([self](int v) {
      if (Options* me = self.get()) me->setLanguage(v);
    });
  }
}

void Options::showSwitches() {
  // First-start defaults are written, not just shown: vibration off, notifications on. Any stored
  // value other than 1 shows as off.
  if (!PrefKeys::vibration.exists()) PrefKeys::vibration.set(0);
  if (!PrefKeys::notifications.exists()) PrefKeys::notifications.set(1);
  const bool notificationsOn = PrefKeys::notifications.get() == 1;
  showOn(notification, notificationsOn);
  showOn(notificationGr, notificationsOn);
  const bool vibrationOn = PrefKeys::vibration.get() == 1;
  showOn(vibration, vibrationOn);
  showOn(vibrationGr, vibrationOn);
}

// Volume sliders are left alone here; only the drop-downs and switches are refreshed.
void Options::showStoredSettings() {
  if (PrefKeys::graphicsQuality.exists()) setDropdownsWithoutApplying(PrefKeys::graphicsQuality.get());
  showSwitches();
  if (Dropdown* d = languageDropdown.get()) d->setValueWithoutNotify(Localization::currentLanguageIndex());
}

// The slider is recognised by its object name, so the pause menu's sliders need the same two names
// as those on the options screen. Under any other name a slider moves but neither changes a volume
// nor stores anything.
void Options::changeVolume(Slider& slider) {
  const std::string& name = slider.gameObject().name();
  if (name == "MusicSlider") {
    if (AudioSource* src = music.get()) src->setVolume(slider.value());
    PrefKeys::optionsMusic.set(slider.value());
  } else if (name == "SFXSlider") {
    setSoundPlayerVolume(slider.value());
    PrefKeys::optionsSFX.set(slider.value());
  }
}

// Only the store changes; the twin switch picks up the new value the next time showSwitches runs.
void Options::setVibration() {
  if (Toggle* t = vibration.get()) PrefKeys::vibration.set(t->isOn() ? 1 : 0);
}

void Options::setVibrationGr() {
  if (Toggle* t = vibrationGr.get()) PrefKeys::vibration.set(t->isOn() ? 1 : 0);
}

void Options::setNotification() {
  if (Toggle* t = notification.get()) storeNotification(t->isOn());
}

void Options::setNotificationGr() {
  if (Toggle* t = notificationGr.get()) storeNotification(t->isOn());
}

void Options::storeNotification(bool on) {
  if (on) {
    spdlog::debug("ON notifi");
    PrefKeys::notifications.set(1);
    return;
  }
  spdlog::debug("OFF notifi");
  PrefKeys::notifications.set(0);
  // Switching off also clears notifications through the service, if an instance exists; switching
  // on only stores the choice.
  if (NotificationsAndroid* n = NotificationsAndroid::instance.get()) n->DeleteAllNotifications();
}

// Stray values fall back to medium: 0 gives 0, 2 gives 2, while 1, -1 and 7 all give 1.
int Options::levelForDropdownValue(int value) { return value == kLow || value == kHigh ? value : kMedium; }

void Options::dropdownValue(Dropdown& dropdown) {
  const int level = levelForDropdownValue(dropdown.value());
  // The normalised level is stored, not the raw drop-down value, so this path only ever writes 0,
  // 1 or 2.
  PrefKeys::graphicsQuality.set(level);
  applyLevel(level);
}

// The store is read when the delayed call runs, not now, so a level stored in between is the one
// applied.
void Options::ChangeAllDropDowns() { invoke("FinalChangeAllDropdowns", 0.1f, &Options::FinalChangeAllDropdowns); }

void Options::FinalChangeAllDropdowns() {
  const int level = levelForDropdownValue(PrefKeys::graphicsQuality.get());
  setDropdownsWithoutApplying(level);
  applyLevel(level);
}

// Silent on purpose: a notifying setter would run dropdownValue for each drop-down, storing and
// applying the level again.
void Options::setDropdownsWithoutApplying(int level) {
  const int shown = levelForDropdownValue(level);
  for (const Handle<Dropdown>& d : dropdownReferences)
    if (Dropdown* dropdown = d.get()) dropdown->setValueWithoutNotify(shown);
}

// These three apply a level for now only: the store and the drop-downs keep the earlier choice,
// which returns the next time the stored level is applied.
void Options::LowGraphics() { applyLevel(kLow); }
void Options::MediumGraphics() { applyLevel(kMedium); }
void Options::HighGraphics() { applyLevel(kHigh); }

// Each effect pointer may be null, and the same object may be passed for all three, since each
// block sets a different property. The level is used as given, so callers must pass 0, 1 or 2;
// applyLevel normalises it first.
void Options::applyLevelTo(int level, CameraEffects* antialiasing, CameraEffects* bloom, CameraEffects* contrast) {
  const bool high = level == kHigh;
  // Uses the high level's own sample count, or 4 when that is zero or less. Low and medium switch
  // antialiasing off.
  const int samples = QualitySettings::level(kHigh).antiAliasing > 0 ? QualitySettings::level(kHigh).antiAliasing : 4;
  // The effects are set by the level itself, not by the engine's per-level defaults.
  for (CameraEffects* e : {antialiasing, bloom, contrast})
    if (e) e->setFollowQuality(false);
  if (antialiasing) antialiasing->setAntiAliasing(high ? samples : 0);
  if (bloom) {
    bloom->setBloom(high);
    // An intensity that is already positive is kept; only a zero or negative one is replaced by
    // the high level's value.
    if (high && bloom->bloomIntensity() <= 0) bloom->setBloomIntensity(QualitySettings::level(kHigh).bloomIntensity);
  }
  if (contrast) contrast->setContrastStretch(high);
  QualitySettings::setCurrentLevel(level);
}

void Options::applyLevel(int level) {
  level = levelForDropdownValue(level);
  applyLevelTo(level, antialiasingGraphic.get(), bloomGraphic.get(), contrastGraphic.get());
  // Low and medium get the same camera effects; they differ in the engine quality level and in the
  // fish, which stay visible on medium.
  if (GameObject* fish = fishGenerator.get()) fish->setActive(level != kLow);
}

void Options::setLanguage(int index) {
  // Valid indexes run from 0 to kLanguages - 1; anything else is logged and dropped before it
  // reaches Localization.
  if (index < 0 || index >= Localization::kLanguages) {
    spdlog::warn("[options] no language {}; the language stays as it is", index);
    return;
  }
  Localization::setLanguageIndex(index);
}

}  // namespace marevo
