// Filling the achievements screen from the games service.
#include "services/AchievementsScreen.h"

#include <cmath>

#include "frontend/StringTable.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AchievementReports.h"

namespace marevo {

// Fills the achievement tiles from the percentages held by the games service. show refreshes
// before it activates the object, so the screen appears with current values. refresh reads one
// percentage per tile and derives the bar, the text, the medal colour and the unlocked count from
// it, while title words an id by its prefix and goal.
std::string AchievementsScreen::title(const std::string& id) {
  const std::string goal = std::to_string(AchievementReports::goalOf(id));
  const bool first = goal == "1";
  if (id.rfind("fish", 0) == 0) return first ? Strings::text("games.achFish1") : Strings::format("games.achFish", {goal});
  if (id.rfind("trail", 0) == 0)
    return first ? Strings::text("games.achTrail1") : Strings::format("games.achTrail", {goal});
  if (id.rfind("chest", 0) == 0)
    return first ? Strings::text("games.achChest1") : Strings::format("games.achChest", {goal});
  // goalOf gives 1 for a stage id, so the number shown is cut from the id, after the five letters
  // of "stage".
  if (id.rfind("stage", 0) == 0) return Strings::format("games.achStage", {id.substr(5)});
  return Strings::format("games.achLevel", {goal});
}

void AchievementsScreen::show() {
  refresh();
  gameObject().setActive(true);
}

void AchievementsScreen::refresh() {
  GamesService* games = GamesService::current();
  int unlocked = 0;
  for (Tile& t : tiles) {
    // Without a service the tiles still get their names, with 0 % and a dim medal.
    const double p = games ? games->progress(t.id) : 0.0;
    if (p >= 100.0) ++unlocked;
    if (Text* l = t.title.get()) l->setText(title(t.id));
    // The bar takes a share from 0 to 1, and its change listeners are not run by this write.
    if (Slider* s = t.bar.get()) s->setValueWithoutNotify(static_cast<float>(p / 100.0));
    // Rounded down, so 99.6 reads "99%" and does not look complete while the medal is still dim.
    if (Text* l = t.percent.get()) l->setText(std::to_string(static_cast<int>(std::floor(p))) + "%");
    if (Image* m = t.medal.get())
      m->setColor(p >= 100.0 ? Color{1.0f, 0.78f, 0.25f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 0.18f});
  }
  if (Text* s = summary.get())
    s->setText(Strings::format("games.unlocked", {std::to_string(unlocked), std::to_string(tiles.size())}));
}

}  // namespace marevo
