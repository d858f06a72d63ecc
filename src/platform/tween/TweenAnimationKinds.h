// The animation kinds an authored TweenAnimation can name: "move", "localMove", "rotate",
// "localRotate", "scale", plus whatever other facilities add ("fade", "color", …).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Tween.h"

namespace marevo {

class GameObject;
class TweenAnimation;

class TweenAnimationKinds {
 public:
  // Makes the tween towards the animation's end value (endFloat, endVector or endColor, whichever
  // the kind uses) over animation.duration, on target. The animation then applies delay, ease,
  // loops, relative/from, id and the clock. Return an empty Tween when target cannot take it.
  using Factory = Tween (*)(const TweenAnimation& animation, GameObject& target);

  // False (with a log line) when the name is empty, the factory null or the name taken.
  static bool add(std::string_view name, Factory factory);
  static Factory find(std::string_view name);
  static std::vector<std::string> names();
};

}  // namespace marevo
