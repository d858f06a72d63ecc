// One row of the level reward table: what reaching a level gives.
#pragma once

namespace marevo {

struct LevelUpReward {
  int fish = 0;  // skin number granted, 0 = none
  int Gems = 0;
  int Coins = 0;
  int magnet = 0;
  int headstart = 0;
  int shield = 0;
  int trail = 0;  // trail number granted, 0 = none
};

}  // namespace marevo
