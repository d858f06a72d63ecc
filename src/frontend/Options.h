// The settings: music and sound volumes (options screen and pause menu), vibration and
// notification switches (each present twice), the graphics drop-downs with the three levels, and
// the language choice. Every value lives in the preference store.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class AudioSource;
class CameraEffects;
class Dropdown;
class GameObject;
class Slider;
class Toggle;

class Options : public Behaviour<Options> {
 public:
  static inline Handle<Options> options;

  Handle<Slider> sfxSlider, musicSlider, pauseMenuSfxSlider, pauseMenuMusicSlider;
  Handle<Toggle> vibration, vibrationGr, notification, notificationGr;
  Handle<AudioSource> music;
  std::vector<Handle<Dropdown>> dropdownReferences;
  // The camera's effects; one CameraEffects may serve all three.
  Handle<CameraEffects> antialiasingGraphic, bloomGraphic, contrastGraphic;
  // The schools of fish, hidden on low quality.
  Handle<GameObject> fishGenerator;
  Handle<Dropdown> languageDropdown;

  void awake() override;
  void start() override;

  void changeVolume(Slider& slider);
  void setVibration();
  void setVibrationGr();
  void setNotification();
  void setNotificationGr();
  void dropdownValue(Dropdown& dropdown);
  void ChangeAllDropDowns();
  void FinalChangeAllDropdowns();
  void LowGraphics();
  void MediumGraphics();
  void HighGraphics();
  // The language drop-down's choice (0..6).
  void setLanguage(int index);

  // What the options screen shows each time it opens: every drop-down on the stored level (not
  // applied), the switches from the store (writing "notifications" = 1 when missing).
  void showStoredSettings();
  // Level 0, 1 or 2 on the camera effects, the engine quality and the schools of fish.
  void applyLevel(int level);
  // The level a drop-down value stands for: 0 and 2 as they are, anything else medium.
  static int levelForDropdownValue(int value);
  // The camera effects and engine quality of a level (shared with the loading screen).
  static void applyLevelTo(int level, CameraEffects* antialiasing, CameraEffects* bloom, CameraEffects* contrast);

 private:
  void bindControls();
  void showSwitches();
  void storeNotification(bool on);
  void setDropdownsWithoutApplying(int level);
};

}  // namespace marevo
