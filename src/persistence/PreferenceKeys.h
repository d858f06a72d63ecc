// Every key of the preference store, declared once with its kind and its value when absent.
// Code reads and writes preferences only through these constants; no key is spelled elsewhere.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/prefs/Prefs.h"

namespace marevo {

// Gives each preference a typed handle that pairs its key with its default and forwards reads and
// writes to Prefs. The handles hold no stored value, so they can be compile-time constants and
// each get asks Prefs again. Each one can also describe itself as a PrefKeyInfo, a common shape
// that lets keys of different types sit in one table, which dumpJson walks to order its output.
enum class PrefKind { Int, Float, Text };

// One row of the table. The kind tells which of the two default fields carries the value; the
// other is left at zero or empty.
struct PrefKeyInfo {
  // A view, not a copy: the text must outlive the row, which holds for the string literals used
  // below.
  std::string_view name;
  PrefKind kind;
  // Holds the default of both Int and Float keys. A float keeps whole numbers exactly up to
  // 16,777,216, so a larger Int default could be rounded here, though get would still use the
  // exact one.
  float absentNumber;
  std::string_view absentText;
};

// Handle of a whole-number key. Its methods are const because they change the store and not the
// handle, which is what lets the constexpr constants below be written through.
struct IntPref {
  std::string_view name;
  int absent;
  int get() const { return Prefs::getInt(name, absent); }
  // Takes the caller's own fallback in place of the declared one, for this read only; the table
  // and the dump are unaffected.
  int get(int whenAbsent) const { return Prefs::getInt(name, whenAbsent); }
  void set(int v) const { Prefs::setInt(name, v); }
  bool exists() const { return Prefs::hasKey(name); }
  void erase() const { Prefs::deleteKey(name); }
  // Must stay constexpr, as the table is built from these calls at compile time.
  constexpr PrefKeyInfo info() const { return {name, PrefKind::Int, static_cast<float>(absent), {}}; }
};

// The same handle for fractional numbers, kept as a separate type so that a key's declaration
// settles which Prefs calls it uses.
struct FloatPref {
  std::string_view name;
  float absent;
  float get() const { return Prefs::getFloat(name, absent); }
  float get(float whenAbsent) const { return Prefs::getFloat(name, whenAbsent); }
  void set(float v) const { Prefs::setFloat(name, v); }
  bool exists() const { return Prefs::hasKey(name); }
  void erase() const { Prefs::deleteKey(name); }
  constexpr PrefKeyInfo info() const { return {name, PrefKind::Float, absent, {}}; }
};

// The text handle. Both of its members are views, so key and default must outlive it, while get
// returns a string of its own.
struct TextPref {
  std::string_view name;
  std::string_view absent;
  std::string get() const { return Prefs::getString(name, absent); }
  void set(std::string_view v) const { Prefs::setString(name, v); }
  bool exists() const { return Prefs::hasKey(name); }
  void erase() const { Prefs::deleteKey(name); }
  constexpr PrefKeyInfo info() const { return {name, PrefKind::Text, 0.0f, absent}; }
};

// The key constants and their table. The handle types stand outside and before this struct because
// their constexpr info() can be evaluated here only once those types are complete.
struct PrefKeys {
  // Settings and interface state.
  static constexpr IntPref graphicsQuality{"graphicsQuality", 1};
  static constexpr FloatPref optionsMusic{"optionsMusic", 1.0f};
  static constexpr FloatPref optionsSFX{"optionsSFX", 1.0f};
  static constexpr FloatPref sensibility{"sensibility", 0.0055f};
  static constexpr IntPref vibration{"vibration", 0};
  // Starts at 1, unlike most switches here, so a player without a stored choice reads as on.
  static constexpr IntPref notifications{"notifications", 1};
  static constexpr IntPref playerOptedIn{"playerOptedIn", 0};
  static constexpr IntPref termsNConditions2{"termsNConditions2", 0};
  static constexpr IntPref whatsNew{"whatsNew", 0};
  static constexpr IntPref turtleSkinChecked{"turtleSkinChecked", 0};
  static constexpr IntPref skin{"skin", 0};
  // The desktop window as the player left it (0: never resized, the default size).
  static constexpr IntPref windowWidth{"windowWidth", 0};
  static constexpr IntPref windowHeight{"windowHeight", 0};
  static constexpr IntPref fullScreen{"fullScreen", 0};

  // Tutorial marks.
  static constexpr IntPref basicTutorial{"basicTutorial", 0};
  static constexpr IntPref coinsTutorial{"coinsTutorial", 0};
  static constexpr IntPref skinTutorial{"skinTutorial", 0};
  static constexpr IntPref chestTutorial{"chestTutorial", 0};
  static constexpr IntPref sharkTutorial{"sharkTutorial", 0};
  static constexpr IntPref octopusTutorial{"octopusTutorial", 0};

  // Rewarded-advertisement allowances.
  static constexpr IntPref coinsAttempts{"coinsAttempts", 0};
  static constexpr IntPref gemsAttempts{"gemsAttempts", 0};
  static constexpr IntPref magnetsAttempts{"magnetsAttempts", 0};
  static constexpr IntPref shieldsAttempts{"shieldsAttempts", 0};
  static constexpr IntPref headstartsAttempts{"headstartsAttempts", 0};

  // Run figures and quests.
  static constexpr IntPref scoreLastGame{"scoreLastGame", 0};
  static constexpr IntPref coinsLastGame{"coinsLastGame", 0};
  static constexpr IntPref savedFinalScore{"savedFinalScore", 0};
  static constexpr FloatPref maxScoreIndicator{"maxScoreIndicator", 0.0f};
  static constexpr IntPref jewelScore{"jewelScore", 0};
  static constexpr TextPref playerQuests{"playerQuests", ""};
  static constexpr TextPref playerQuestsProgress{"playerQuestsProgress", ""};
  static constexpr TextPref playerQuestsClaimed{"playerQuestsClaimed", ""};

  // Notification ids.
  static constexpr IntPref notificationId{"notificationId", 0};
  static constexpr IntPref notificationId2{"notificationId2", 0};
  static constexpr IntPref notificationId3{"notificationId3", 0};
  static constexpr IntPref notificationIdWheel{"notificationIdWheel", 0};
  static constexpr IntPref notificationId2Wheel{"notificationId2Wheel", 0};
  static constexpr IntPref notificationId3Wheel{"notificationId3Wheel", 0};
  static constexpr IntPref notificationIdWheelNotSpinned{"notificationIdWheelNotSpinned", 0};
  static constexpr IntPref notificationIdQuestUnclaimed{"notificationIdQuestUnclaimed", 0};

  // Rating prompt.
  static constexpr IntPref laterClicked{"laterClicked", 0};
  static constexpr IntPref LaunchCount{"LaunchCount", 0};

  // The second saved game's legacy economy copy (never the live economy).
  static constexpr TextPref playerID{"playerID", ""};
  // UtilsSingleton checks and changes CloudVariables::Coins, so writing this key does not alter
  // the balance that purchases are checked against.
  static constexpr IntPref coins{"coins", 0};
  static constexpr IntPref gems{"gems", 0};
  static constexpr IntPref magnets{"magnets", 0};
  static constexpr IntPref shield{"shield", 0};
  static constexpr IntPref headstarts{"headstarts", 0};
  static constexpr IntPref XP{"XP", 0};
  static constexpr IntPref doubleXP{"doubleXP", 0};
  static constexpr IntPref finalScore{"finalScore", 0};
  static constexpr TextPref playerSkins{"playerSkins", ""};
  static constexpr IntPref canSpin{"canSpin", 0};

  // Write-only mark.
  static constexpr IntPref isRestarting{"isRestarting", 0};

  // A drop-down's remembered label and picture, by the control's numeric id.
  static std::string dropdownSelectedText(int controlId) { return std::to_string(controlId) + "SelectedText"; }
  // Control 12 gives "12SelectedImage". The name is built at run time and returned as an owning
  // string; a TextPref made straight from the temporary would be left viewing freed text. Such
  // keys are not in the table, so the dump puts them after the declared ones.
  static std::string dropdownSelectedImage(int controlId) { return std::to_string(controlId) + "SelectedImage"; }

  // The array's length is deduced, so adding a key means adding its info() here as well. It must
  // come after the constants it reads, since a static member's initializer sees only what is
  // declared above it. A key left out still works, but the dump treats it as undeclared.
  static constexpr std::array all = {
      graphicsQuality.info(), optionsMusic.info(), optionsSFX.info(), sensibility.info(), vibration.info(),
      notifications.info(), playerOptedIn.info(), termsNConditions2.info(), whatsNew.info(),
      turtleSkinChecked.info(), skin.info(), windowWidth.info(), windowHeight.info(), fullScreen.info(),
      basicTutorial.info(), coinsTutorial.info(),
      skinTutorial.info(), chestTutorial.info(), sharkTutorial.info(), octopusTutorial.info(),
      coinsAttempts.info(), gemsAttempts.info(), magnetsAttempts.info(), shieldsAttempts.info(),
      headstartsAttempts.info(), scoreLastGame.info(), coinsLastGame.info(), savedFinalScore.info(),
      maxScoreIndicator.info(), jewelScore.info(), playerQuests.info(), playerQuestsProgress.info(),
      playerQuestsClaimed.info(), notificationId.info(), notificationId2.info(), notificationId3.info(),
      notificationIdWheel.info(), notificationId2Wheel.info(), notificationId3Wheel.info(),
      notificationIdWheelNotSpinned.info(), notificationIdQuestUnclaimed.info(), laterClicked.info(),
      LaunchCount.info(), playerID.info(), coins.info(), gems.info(), magnets.info(), shield.info(),
      headstarts.info(), XP.info(), doubleXP.info(), finalScore.info(), playerSkins.info(), canSpin.info(),
      isRestarting.info(),
  };

  // The store as one JSON object: declared keys first (in table order), then any other key.
  static std::string dumpJson(const PreferenceStore& store);
};

}  // namespace marevo
