// The skins store: the models of every skin in a row on a 3-D stage, browsed by swipes and rarity
// tabs, with the buy and select panel of the skin in front; ownership of skins in the record's
// FishSkins list, and the fish achievements reported on every gain.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "store/StorePage.h"

namespace marevo {

class Button;
class ButtonSkinColorsChanger;
class FishButton;
class Image;
class Text;

// The buy and select panel (buy, select, the price labels, requirements, halloweenRequired) is the
// shared StorePage.
class SetSkins : public Behaviour<SetSkins>, public StorePage {
 public:
  static inline Handle<SetSkins> setSkins;

  static constexpr float kSpacing = 0.58f;    // between models along x
  static constexpr float kBackDepth = 0.95f;  // how far behind the front spot the others stand
  static constexpr float kBackScale = 0.5f;
  static constexpr float kEffectAhead = 0.8f;  // rarity effect behind the front model
  // First skins of the tabs, and the featured legendary skin.
  static constexpr int kFirstUncommon = 7, kFirstRare = 13, kFirstEpic = 22, kFirstLegendary = 28,
                       kFeaturedLegendary = 34, kFirstEvent = 35;

  std::vector<Handle<GameObject>> fishes;  // index = skin number; each carries a FishButton
  std::vector<int> commonSkins, uncommonSkins, rareSkins, epicSkins, legendarySkins;
  Handle<Image> switchFishButton, iconOfFishButton;
  Handle<GameObject> selectedSkin;
  Handle<GameObject> fishParent;
  int currentFishInt = 0;
  float timeToSwitchSkin = 0.5f;
  bool switching = false;
  Handle<ButtonSkinColorsChanger> commonButton, uncommonButton, rareButton, epicButton, legendaryButton, eventButton;
  Handle<GameObject> legendaryButtonEffect;
  Handle<GameObject> commonEffect, uncommonEffect, rareEffect, epicEffect, legendaryEffect, eventEffect;
  Handle<GameObject> effect;
  float effectScale = 1;  // the rarity effects are made for the run; the stage may want them smaller
  Vec3 fishParentInitialPos{0, 0, 0};
  Handle<FishButton> lastFishButtonClicked;
  // The stage the row stands on: shown only while the skins screen is.
  Handle<GameObject> stage;
  Handle<GameObject> skinsScreen;
  // Name and rarity of the skin in front, when the screen shows them (texts "skins.name.N").
  Handle<Text> skinName, skinRarity;

  void awake() override;
  void lateUpdate() override;

  // ---- ownership ----
  static bool CheckIfPlayerHasSkin(int n);
  void GivePlayerSkin(int n);
  void SelectSkin(FishButton& entry);
  void SelectSkinInt(int n);
  void BuySkin(FishButton& entry);
  FishButton* ReturnFish(int n) const;
  static int ReturnDuplicateValue(const FishButton& entry);
  static std::string CorrectRequirement(const std::array<std::string, 7>& texts);
  // The fish achievements for this many owned skins besides the first.
  static void reportFishAchievements(int count);

  // ---- browsing ----
  void RightSwipeClick();
  void LeftSwipeClick();
  void CommonSkins();
  void UncommonSkins();
  void RareSkins();
  void EpicSkins();
  void LegendarySkins();
  void EventSkins();
  void TurnSwitchingOff();

  // ---- panel state ----
  void SetSelectButton(FishButton& entry);
  // Candy skins are sold while the event runs (the trusted clock says whether it does).
  void SetBuyButton(FishButton& entry);
  void SetBuyButton(FishButton& entry, bool eventOn);
  void SetEffect(int n);
  void CheckButtonsRarity();
  void SetDisabledSkinsButton();
  void CheckPlayerSkins();
  void ResetSkinsPosition();
  void ResetSkinsState();
  void SkinsMenu();
  void SetNormalSwitchButton();
  void SetTransparentSwitchButton();

  // Puts every model where it stands with n in front (scene set-up), without animation.
  void layOutRow(int n);

 private:
  // A change of the skin in front; false when refused.
  bool switchTo(int target, bool relative, bool slowShrink);
  void markTurtleChecked();
  void playSwitchSound();
  void showFrontPanel();
  void refreshFrontTexts();
  ButtonSkinColorsChanger* tabFor(const FishButton& entry) const;
  GameObject* effectFor(const FishButton& entry) const;
  GameObject* model(int n) const;
};

}  // namespace marevo
