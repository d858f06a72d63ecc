// The revive panel ("ReviveCanvas": countdown, pay with gems, watch an advertisement, decline),
// and the count-in after a revive ("CountdownCanvas").
#pragma once

namespace marevo {

class GameManager;
class PlayerController;
class Scene;

struct ReviveScreens {
  static constexpr int kReviveGems = 5;  // the price of one revive
  static void build(Scene& s, GameManager& gm, PlayerController& pc);
};

}  // namespace marevo
