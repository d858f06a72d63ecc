// The achievements screen drawn by the game: one tile per achievement with its name, a bar and
// its percentage, read from the games service each time the screen is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Slider;
class Text;
class Image;

class AchievementsScreen : public Behaviour<AchievementsScreen> {
 public:
  struct Tile {
    std::string id;
    Handle<Text> title;
    Handle<Slider> bar;
    Handle<Text> percent;
    Handle<Image> medal;
  };
  std::vector<Tile> tiles;
  Handle<Text> summary;

  void show();
  void refresh();
  // The achievement's name in the current language ("Pick up 20 chests").
  static std::string title(const std::string& id);
};

}  // namespace marevo
