// Filling the leaderboard screen from the games service.
#include "services/LeaderboardScreen.h"

#include "frontend/StringTable.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GooglePlayManager.h"

namespace marevo {

void LeaderboardScreen::show() {
  // The rows are filled before the screen is activated, so it does not appear with the previous
  // contents.
  refresh();
  gameObject().setActive(true);
}

void LeaderboardScreen::refresh() {
  GamesService* games = GamesService::current();
  // Without a games service the list is empty, which hides the rows and shows the line of text
  // instead.
  const auto top = games ? games->topScores(GooglePlayManager::kLeaderboard, kRows) : std::vector<LeaderboardEntry>{};
  const std::string me = games ? games->localUserId() : std::string();
  // Walks the rows, not the scores: with 3 scores and 10 rows, rows 0 to 2 are filled and 3 to 9
  // are hidden.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const bool used = i < top.size();
    if (GameObject* g = r.root.get()) g->setActive(used);
    if (!used) continue;
    const bool mine = top[i].player == me;
    if (Text* t = r.rank.get()) t->setText(std::to_string(i + 1));
    if (Text* t = r.player.get()) t->setText(mine ? top[i].player + " (" + Strings::text("games.you") + ")" : top[i].player);
    if (Text* t = r.score.get()) t->setText(std::to_string(top[i].score));
    // The local player's row is tinted orange; the others are white with an alpha of 0.10 at even
    // and 0.05 at odd indexes.
    if (Image* b = r.back.get())
      b->setColor(mine ? Color{1.0f, 0.62f, 0.16f, 0.55f} : Color{1.0f, 1.0f, 1.0f, i % 2 ? 0.05f : 0.10f});
  }
  if (Text* e = empty.get()) {
    e->gameObject().setActive(top.empty());
    e->setText(Strings::text(games && games->authenticated() ? "games.noScores" : "games.signedOut"));
  }
}

}  // namespace marevo
