// The back key (Escape) on a screen: toggles its quit pop-up when it has one, otherwise presses
// its back button when that can be pressed. Only the screen in front hears the key: of all the
// screens showing that listen for it, the one drawn highest (its canvas' sort order; the later
// shown on a tie). A screen that listens with neither set swallows the key (the advertisement).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Button;
class GameObject;

class GoBackAndroid : public Behaviour<GoBackAndroid> {
 public:
  Handle<GameObject> quitPopup;
  Handle<Button> backMenuButton;

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // The sort order of the canvas this screen is drawn in.
  int drawOrder() const;

 private:
  // Listening screens in the order they were shown (a destroyed one reads as empty).
  static inline std::vector<Handle<GoBackAndroid>> listening_;
  // The listener that hears the key now.
  static GoBackAndroid* front();
  // Chosen once per press, before any screen acts (closing one must not hand the same press to
  // the screen behind it).
  static inline Handle<GoBackAndroid> hearing_;
  static inline std::uint64_t hearingFrame_ = 0;
};

}  // namespace marevo
