// The settings: first-start values, switches, the notifications' cancel-all, volumes by slider
// name, the graphics levels and the screens that show the store when they open.
#include <gtest/gtest.h>

#include "frontend/CheckToggleValues.h"
#include "frontend/Options.h"
#include "frontend/SetOptionsSliders.h"
#include "frontend/SetPauseSliders.h"
#include "frontend/SoundManager.h"
#include "persistence/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/NotificationService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "services/NotificationsAndroid.h"
#include "support/EngineFixture.h"

namespace marevo::test {
namespace {

// Records what is cancelled; the reminders themselves come from the game's notifications.
struct CountingNotifications : NotificationService {
  // Ids in the order they were cancelled, so a test can check the sequence as well as the set.
  std::vector<int> cancelled;
  void registerChannel(const NotificationChannel&) override {}
  int send(const LocalNotification&) override { return 0; }
  void cancel(int id) override { cancelled.push_back(id); }
  std::int64_t now() const override { return 0; }
  int deliverDue() override { return 0; }
};

// The control pointers stay null until a test calls build(). SetUp() makes only the canvas, which
// leaves a test room to write stored settings first and see how the component starts with them.
class OptionsTest : public EngineFixture {
 protected:
  GameObject* canvas = nullptr;
  Slider *sfx = nullptr, *music = nullptr, *pauseSfx = nullptr, *pauseMusic = nullptr;
  Toggle *vibration = nullptr, *vibrationGr = nullptr, *notification = nullptr, *notificationGr = nullptr;
  Dropdown* quality = nullptr;
  AudioSource* musicSource = nullptr;
  SoundManager* sounds = nullptr;
  CameraEffects* effects = nullptr;
  GameObject* fish = nullptr;
  Options* options = nullptr;
  // Raised only by controls made through slider() and toggle(). The pause menu's sliders and the
  // drop-down are not counted.
  int sliderEvents = 0, toggleEvents = 0;

  void SetUp() override {
    // The quality level is static state, so a level applied by one test would otherwise still be
    // set in the next.
    QualitySettings::resetToDefaults();
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    RectTransform::ensure(*canvas);
  }
  // A test may install a service that is a local of its own body. The static pointer to it has to
  // be cleared before another test runs.
  void TearDown() override { NotificationService::install(nullptr); }

  // Gives each control the same size and anchor, so only y sets them apart. Callers step y by 100
  // and the height is 60, which leaves 40 units between neighbours and no overlap.
  GameObject& element(const std::string& name, float y) {
    GameObject& g = engine.createObject(name, canvas);
    RectTransform& rt = RectTransform::ensure(g);
    rt.setAnchors({0, 0}, {0, 0});
    rt.setSize({300, 60});
    rt.setAnchoredPosition({500, y});
    g.addComponent<Image>();
    return g;
  }
  Slider& slider(const std::string& name, float y, float sceneValue) {
    Slider& s = element(name, y).addComponent<Slider>();
    // The scene's value goes in silently and before the listener is added, so the counter holds
    // only changes made later by the code under test.
    s.setValueWithoutNotify(sceneValue);
    s.onValueChanged().addListener([this](float) { ++sliderEvents; });
    return s;
  }
  Toggle& toggle(const std::string& name, float y) {
    Toggle& t = element(name, y).addComponent<Toggle>();
    t.onValueChanged().addListener([this](bool) { ++toggleEvents; });
    return t;
  }

  // The settings as the scene makes them: controls first, then the component with its references.
  void build(float sceneVolume = 0.8f) {
    GameObject& soundObject = engine.createObject("SoundManager");
    // The player is on the object before the manager is added, and the tests later reach it
    // through sounds->audioSource.
    soundObject.addComponent<AudioSource>();
    sounds = &soundObject.addComponent<SoundManager>();
    musicSource = &engine.createObject("Music").addComponent<AudioSource>();
    sfx = &slider("SFXSlider", 100, sceneVolume);
    music = &slider("MusicSlider", 200, sceneVolume);
    // The pause menu's sliders carry the same names under another parent.
    GameObject& pauseRoot = engine.createObject("Pause", canvas);
    RectTransform::ensure(pauseRoot);
    // Made without slider(), so these two have neither a scene value nor a counting listener. What
    // they show after build() was put there by the settings.
    pauseSfx = &engine.createObject("SFXSlider", &pauseRoot).addComponent<Slider>();
    pauseMusic = &engine.createObject("MusicSlider", &pauseRoot).addComponent<Slider>();
    vibration = &toggle("Vibration", 300);
    vibrationGr = &toggle("VibrationGr", 400);
    notification = &toggle("Notifications", 500);
    notificationGr = &toggle("NotificationsGr", 600);
    GameObject& q = element("Quality", 700);
    quality = &q.addComponent<Dropdown>();
    // Four entries for three levels: index 3 can be chosen but has no level of its own, which the
    // drop-down test relies on.
    quality->setOptions({"Low", "Medium", "High", "Ultra"});
    effects = &engine.createObject("Camera").addComponent<CameraEffects>();
    fish = &engine.createObject("Schools");

    // The references are filled in before the component is added, so they are already in place
    // when it starts.
    Options o;
    o.sfxSlider = *sfx;
    o.musicSlider = *music;
    o.pauseMenuSfxSlider = *pauseSfx;
    o.pauseMenuMusicSlider = *pauseMusic;
    o.vibration = *vibration;
    o.vibrationGr = *vibrationGr;
    o.notification = *notification;
    o.notificationGr = *notificationGr;
    o.music = *musicSource;
    o.dropdownReferences.emplace_back(*quality);
    // One object plays all three effect roles, so a test can read antialiasing, bloom and contrast
    // from the same place.
    o.antialiasingGraphic = *effects;
    o.bloomGraphic = *effects;
    o.contrastGraphic = *effects;
    o.fishGenerator = *fish;
    options = &engine.createObject("Options").addComponent<Options>(o);
    // Tests check the outcome straight after build(), so the component's first frame has to run
    // here.
    frames(1);
  }
};

TEST_F(OptionsTest, FirstStartWritesTheSwitchesAndTheSceneVolumes) {
  build(0.8f);
  // The fallback of -1 is a value no setting takes, so getting 0 proves that the key was written
  // and not merely missing.
  EXPECT_EQ(PrefKeys::vibration.get(-1), 0);
  EXPECT_EQ(PrefKeys::notifications.get(-1), 1);
  EXPECT_FALSE(vibration->isOn());
  EXPECT_FALSE(vibrationGr->isOn());
  EXPECT_TRUE(notification->isOn());
  EXPECT_TRUE(notificationGr->isOn());
  EXPECT_FLOAT_EQ(PrefKeys::optionsMusic.get(-1), 0.8f);
  EXPECT_FLOAT_EQ(PrefKeys::optionsSFX.get(-1), 0.8f);
  EXPECT_FLOAT_EQ(musicSource->volume(), 0.8f);
  EXPECT_FLOAT_EQ(sounds->audioSource->volume(), 0.8f);
  EXPECT_FALSE(PrefKeys::graphicsQuality.exists()) << "the loading screen picks the first level, not the options";
  EXPECT_EQ(sliderEvents, 0);
  EXPECT_EQ(toggleEvents, 0);
}

// Each stored value differs from what a first start would give: vibration 1 against 0,
// notifications 0 against 1, volumes 0.25 and 0.5 against the scene's 1.0. Music and effects
// differ from each other too, so a mix-up between them would show.
TEST_F(OptionsTest, StoredSettingsAreShownWithoutChangeEvents) {
  PrefKeys::optionsMusic.set(0.25f);
  PrefKeys::optionsSFX.set(0.5f);
  PrefKeys::vibration.set(1);
  PrefKeys::notifications.set(0);
  PrefKeys::graphicsQuality.set(0);
  build(1.0f);
  EXPECT_FLOAT_EQ(music->value(), 0.25f);
  EXPECT_FLOAT_EQ(pauseMusic->value(), 0.25f);
  EXPECT_FLOAT_EQ(sfx->value(), 0.5f);
  EXPECT_FLOAT_EQ(pauseSfx->value(), 0.5f);
  EXPECT_FLOAT_EQ(musicSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(sounds->audioSource->volume(), 0.5f);
  EXPECT_TRUE(vibration->isOn());
  EXPECT_FALSE(notification->isOn());
  EXPECT_EQ(quality->value(), 0);
  // The drop-down starts on 0 anyway. The quality level and the hidden fish are what show that the
  // stored level was applied at start.
  EXPECT_EQ(QualitySettings::currentLevel(), 0);
  EXPECT_FALSE(fish->activeSelf());
  EXPECT_EQ(sliderEvents, 0);
  EXPECT_EQ(toggleEvents, 0);
}

TEST_F(OptionsTest, SwitchingNotificationsOffCancelsEveryNotificationOnce) {
  CountingNotifications service;
  NotificationService::install(&service);
  engine.createObject("Notifications").addComponent<NotificationsAndroid>();
  // Refills the ids before each round, since cancelling erases them. Each kind has its own number,
  // so the cancelled list shows which kinds were reached and in what order.
  auto scheduled = [] {
    PrefKeys::notificationId.set(11);
    PrefKeys::notificationId2.set(12);
    PrefKeys::notificationIdWheel.set(21);
    PrefKeys::notificationIdWheelNotSpinned.set(31);
    PrefKeys::notificationIdQuestUnclaimed.set(41);
  };
  scheduled();
  build();
  // A first start shows this switch on, so the click turns it off.
  EXPECT_TRUE(engine.ui().clickPath("Canvas/Notifications"));
  EXPECT_EQ(PrefKeys::notifications.get(), 0);
  EXPECT_EQ(service.cancelled, (std::vector<int>{11, 12, 21, 31, 41})) << "every kind, quests first";
  EXPECT_FALSE(PrefKeys::notificationId.exists());
  scheduled();
  service.cancelled.clear();
  // The two switches do not follow each other: this one still shows on although 0 is already
  // stored. Its click therefore means off and runs the whole cancel again.
  EXPECT_TRUE(engine.ui().clickPath("Canvas/NotificationsGr"));
  EXPECT_EQ(service.cancelled.size(), 5u) << "the second switch cancels too";
  service.cancelled.clear();
  // This switch went off with the first click, so now it goes on and stores 1.
  EXPECT_TRUE(engine.ui().clickPath("Canvas/Notifications"));
  EXPECT_EQ(PrefKeys::notifications.get(), 1);
  EXPECT_TRUE(service.cancelled.empty()) << "switching on schedules and cancels nothing";
}

TEST_F(OptionsTest, VibrationSwitchesStoreTheirState) {
  build();
  EXPECT_TRUE(engine.ui().clickPath("Canvas/Vibration"));
  EXPECT_EQ(PrefKeys::vibration.get(), 1);
  EXPECT_TRUE(engine.ui().clickPath("Canvas/VibrationGr"));  // it showed off: now on
  EXPECT_EQ(PrefKeys::vibration.get(), 1);
  // The switch clicked last decides what is stored: 0 is kept although the other switch was left
  // on.
  EXPECT_TRUE(engine.ui().clickPath("Canvas/VibrationGr"));
  EXPECT_EQ(PrefKeys::vibration.get(), 0);
}

TEST_F(OptionsTest, VolumeGoesWhereTheSliderNameSays) {
  build();
  // setValue() notifies its listeners, unlike setValueWithoutNotify(), and that is how the new
  // volume reaches the settings. The pause slider must act just as the main one does.
  pauseMusic->setValue(0.3f);
  EXPECT_FLOAT_EQ(musicSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(PrefKeys::optionsMusic.get(), 0.3f);
  // The effects volume is still the 0.8 from build(), so a music slider leaves it alone.
  EXPECT_FLOAT_EQ(sounds->audioSource->volume(), 0.8f);
  sfx->setValue(0.6f);
  EXPECT_FLOAT_EQ(sounds->audioSource->volume(), 0.6f);
  EXPECT_FLOAT_EQ(PrefKeys::optionsSFX.get(), 0.6f);
  EXPECT_FLOAT_EQ(musicSource->volume(), 0.3f);
  GameObject& other = engine.createObject("Other");
  Slider& unnamed = other.addComponent<Slider>();
  unnamed.setValueWithoutNotify(0.1f);
  // Nothing listens to this slider, so the handler is called directly. Its 0.1 matches neither
  // stored volume, so a wrong write to either key would be seen.
  options->changeVolume(unnamed);
  EXPECT_FLOAT_EQ(PrefKeys::optionsMusic.get(), 0.3f) << "a slider of another name changes nothing";
  EXPECT_FLOAT_EQ(PrefKeys::optionsSFX.get(), 0.6f);
}

TEST_F(OptionsTest, DropdownValueStoresAndAppliesItsLevelAndAnyOtherAsMedium) {
  build();
  // What one drop-down value must lead to. effectsOn covers the three camera effects together,
  // which are on only at level 2, while the fish schools are missing only at level 0.
  struct Case {
    int value;
    int level;
    bool effectsOn;
    bool schools;
  };
  // The drop-down starts on 0: a change is what fires it.
  const Case cases[] = {{2, 2, true, true}, {0, 0, false, false}, {1, 1, false, true}, {3, 1, false, true}};
  // The rows share one drop-down and their order matters: 0, 2, 0, 1, 3 never repeats a value in a
  // row, so each step is a change and fires.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    quality->setValue(c.value);
    EXPECT_EQ(PrefKeys::graphicsQuality.get(), c.level);
    EXPECT_EQ(QualitySettings::currentLevel(), c.level);
    EXPECT_EQ(effects->antiAliasing() > 0, c.effectsOn);
    EXPECT_EQ(effects->bloom(), c.effectsOn);
    EXPECT_EQ(effects->contrastStretch(), c.effectsOn);
    EXPECT_EQ(fish->activeSelf(), c.schools);
  }
  // Values 0 to 2 map to themselves and anything else to 1. These lie outside the drop-down's four
  // entries, so the mapping is asked directly.
  for (int v : {-1, 5, 99}) EXPECT_EQ(Options::levelForDropdownValue(v), 1) << v;
}

TEST_F(OptionsTest, ChangeAllDropDownsSetsTheStoredLevelAfterATenthOfASecond) {
  build();
  GameObject& g = element("Second", 800);
  Dropdown& second = g.addComponent<Dropdown>();
  second.setOptions({"Low", "Medium", "High"});
  // Joins the list after the component has started, so the change must also reach drop-downs added
  // late.
  options->dropdownReferences.emplace_back(second);
  PrefKeys::graphicsQuality.set(2);
  options->ChangeAllDropDowns();
  // Three frames at 60 a second are 0.05 s, short of the tenth. The 0.1 s that follows brings the
  // total to 0.15 s, past it.
  frames(3);
  EXPECT_EQ(second.value(), 0) << "not yet";
  seconds(0.1);
  EXPECT_EQ(second.value(), 2);
  EXPECT_EQ(quality->value(), 2);
  EXPECT_EQ(QualitySettings::currentLevel(), 2);
}

TEST_F(OptionsTest, ScreensOpeningShowTheStoreWithoutEvents) {
  build();
  GameObject& screen = engine.createObject("OptionsScreen");
  // Hidden before its components are added, so that setActive(true) below is the first opening,
  // with references and store already set.
  screen.setActive(false);
  SetOptionsSliders& shown = screen.addComponent<SetOptionsSliders>();
  shown.sfxSlider = *sfx;
  shown.musicSlider = *music;
  CheckToggleValues& v = screen.addComponent<CheckToggleValues>();
  v.toggle = *vibration;
  CheckToggleValues& n = screen.addComponent<CheckToggleValues>();
  n.toggle = *notification;
  // The same component serves both switches. This flag makes it read the notifications key, and
  // without it the vibration key is read.
  n.notification = true;
  GameObject& pause = engine.createObject("PauseScreen");
  pause.setActive(false);
  // Gets no references here, yet the pause menu's sliders must still show the stored volumes.
  pause.addComponent<SetPauseSliders>();

  PrefKeys::optionsSFX.set(0.15f);
  PrefKeys::optionsMusic.set(0.35f);
  PrefKeys::vibration.set(1);
  PrefKeys::notifications.erase();
  PrefKeys::graphicsQuality.set(2);
  // Deliberately not the stored 2. If opening the screen applied the level instead of only showing
  // it, the level would change to 2.
  QualitySettings::setCurrentLevel(1);
  sliderEvents = toggleEvents = 0;
  screen.setActive(true);
  EXPECT_FLOAT_EQ(sfx->value(), 0.15f);
  EXPECT_FLOAT_EQ(music->value(), 0.35f);
  EXPECT_TRUE(vibration->isOn());
  EXPECT_TRUE(notification->isOn());
  EXPECT_EQ(PrefKeys::notifications.get(-1), 1) << "written when missing";
  EXPECT_EQ(quality->value(), 2);
  EXPECT_EQ(QualitySettings::currentLevel(), 1) << "shown, not applied";
  pause.setActive(true);
  EXPECT_FLOAT_EQ(pauseSfx->value(), 0.15f);
  EXPECT_FLOAT_EQ(pauseMusic->value(), 0.35f);
  EXPECT_EQ(sliderEvents, 0);
  EXPECT_EQ(toggleEvents, 0);
}

}  // namespace
}  // namespace marevo::test
