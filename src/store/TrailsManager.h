// The trails page of the store: every trail in a row on its own stage, each carrying a copy of
// the chosen fish, a camera following the trail in front, the normal and event tabs, and the
// buy and select panel; ownership of trails in the record's FishTrails list.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "store/StorePage.h"

namespace marevo {

class Button;
class ButtonSkinColorsChanger;
class Image;
class Text;
class Trail;
class VirtualCamera;

// The buy and select panel is the shared StorePage, as on the skins page.
class TrailsManager : public Behaviour<TrailsManager>, public StorePage {
 public:
  static inline Handle<TrailsManager> trailsManager;

  static constexpr float kSpacing = 1.0f;  // between trails along x
  static constexpr int kFirstEventTrail = 7;

  std::vector<Handle<GameObject>> trails;  // index = trail number; each carries a Trail
  Handle<Image> switchTrailButton, iconOfTrailButton;
  std::vector<Handle<GameObject>> trailFish;
  Handle<GameObject> previousFish;  // the skin template the copies were made from
  Handle<ButtonSkinColorsChanger> normalButton, eventButton;
  Handle<GameObject> selectedTrail;
  Handle<GameObject> trailParent;
  int currentTrailInt = 0;
  float timeToSwitchSkin = 0.5f;
  bool switching = false;
  Handle<VirtualCamera> cameraFreeLook;
  Handle<GameObject> effect;
  Vec3 trailParentInitialPos{0, 0, 0};
  Handle<Trail> lastFishButtonClicked;
  // The page and the stage its row stands on: the stage and camera are up only while the page is.
  Handle<GameObject> trailsPage;
  Handle<GameObject> stage;
  Handle<Text> trailName;  // "trails.name.N" of the trail in front

  void awake() override;
  void lateUpdate() override;

  // ---- ownership ----
  static bool CheckIfPlayerHasTrail(int n);
  static void GivePlayerTrail(int n);
  void BuyTrail(Trail& entry);
  void SelectTrail(Trail& entry);
  static void SelectSkinInt(int n);
  Trail* ReturnTrail(int n) const;

  // ---- panel state ----
  void SetSelectButton(Trail& entry);
  // Candy trails are sold while the event runs (the trusted clock says whether it does).
  void SetBuyButton(Trail& entry);
  void SetBuyButton(Trail& entry, bool eventOn);
  void CheckButtonsRarity();
  void SetDisabledSkinsButton();
  void ResetTrailsPosition();
  void ResetSkinsState();
  void TrailsMenu();
  void SetNormalSwitchButton();
  void SetTransparentSwitchButton();

  // ---- browsing ----
  void RightSwipeClick();
  void LeftSwipeClick();
  void NormalTrails();
  void EventTrails();
  void TurnSwitchingOff();

  // ---- the fish on the trails ----
  void SpawnCurrentFishOnTrails();
  void ClearTrailFish();

  // Puts every trail where it stands with n in front (scene set-up), without animation.
  void layOutRow(int n);

 private:
  bool switchTo(int target);
  void showFrontPanel();
  GameObject* model(int n) const;
};

}  // namespace marevo
