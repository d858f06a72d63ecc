// The leaderboard screen drawn by the game: the best scores of "global" with the local player's
// row marked, or a line saying there are none yet / that signing in keeps scores.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Image;
class Text;

class LeaderboardScreen : public Behaviour<LeaderboardScreen> {
 public:
  static constexpr std::size_t kRows = 10;
  struct Row {
    Handle<GameObject> root;
    Handle<Image> back;
    Handle<Text> rank, player, score;
  };
  std::vector<Row> rows;
  Handle<Text> empty;

  void show();
  void refresh();
};

}  // namespace marevo
