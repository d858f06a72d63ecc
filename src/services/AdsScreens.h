// The advertising objects that live for the whole application: the local advertisement network
// with its full-screen stand-in ("AdCanvas"), the advertising manager and its no-ads panel
// ("NoAdsCanvas").
#pragma once

namespace marevo {

class Engine;
class Scene;
enum class AdFill;

struct AdsScreens {
  static void buildKept(Engine& engine, AdFill fill);
  // The rewards popups' advertisement buttons ("RewardsCanvas/Card/WatchAd" and the no-fish
  // popup's) ask for the "doubleRewards" placement.
  static void wireRewardsPopups(Scene& s);
};

}  // namespace marevo
