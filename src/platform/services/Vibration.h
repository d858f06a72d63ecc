// The device's vibration: a short buzz on hits and map endings. The game holds one at a time
// (use/current); with none in use, or nothing able to buzz, a request does nothing.
#pragma once

namespace marevo {

class Vibration {
 public:
  virtual ~Vibration() = default;

  // Something can buzz right now (on the desktop: a game controller with rumble is connected).
  virtual bool available() = 0;
  // One buzz of this strength (0 to 1) and length; nothing when nothing can buzz.
  virtual void vibrate(float strength, int milliseconds) = 0;

  static void use(Vibration* device);
  static Vibration* current();
};

}  // namespace marevo
