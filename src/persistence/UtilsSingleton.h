// The one place through which the game changes its currencies and power-up stocks: every change
// refreshes the menu labels and is saved. Also the duplicate-skin messages, the coin packs and
// the pre-run power-up selection buttons. Kept across scene loads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class Text;
class Button;
class AudioSource;
class MenuLevelDisplay;
struct Catalogue;

class UtilsSingleton : public Behaviour<UtilsSingleton> {
 public:
  static inline Handle<UtilsSingleton> utils;

  // Menu counters.
  Handle<Text> coinsText, gemsText, magnetsText, headstartText, doubleXPText, shieldText, menuBestScore;
  Handle<GameObject> halloweenMenuCheck, gameOverMenuCheck;
  Handle<GameObject> notEnoughCoinsPopup, notEnoughGemsPopup, notEnoughCandiesPopup;
  Handle<GameObject> notEnoughMagnets, notEnoughHeadstarts, notEnoughShields;
  Handle<GameObject> rewardsPopup, rewardsPopupNoSkin;
  Handle<Text> duplicateWheelText;
  // The game manager's music, paused while a not-enough power-up panel stops the game.
  Handle<AudioSource> gameMusic;
  // Colour a selection button returns to when deselected (the game manager's initial colour).
  Color initialButtonColor = Color::white();
  // Coin prices of one magnet, head start and shield (set from the store front's table).
  int magnetPrice = 0, headstartPrice = 0, shieldPrice = 0;

  // Rewards waiting on the rewards popup; zeroed when a popup opens and once granted.
  int coinsToReward = 0, gemsToReward = 0, fishToReward = 0, duplicatePriceToDisplay = 0;
  // A fish skin was granted after this run (cleared when a run starts).
  bool gotASkin = false;
  // The skins catalogue, for the rarity of a skin granted twice (set by the scene).
  const Catalogue* catalogue = nullptr;
  // The main menu's and the campaign menu's level displays.
  Handle<MenuLevelDisplay> levelDisplay, campaignLevelDisplay;

  void awake() override;
  void start() override;

  void PopulateTextFields();
  void AddCoins(std::int64_t n);
  void AddGems(std::int64_t n);
  void AddCandies(std::int64_t n);
  void AddXP(int n);
  void AddMagnetsReward(std::int64_t n);
  void AddHeadstartReward(std::int64_t n);
  void AddShieldReward(std::int64_t n);
  bool RemoveCoins(std::int64_t n);
  bool RemoveGems(std::int64_t n);
  bool RemoveCandies(std::int64_t n);
  void AddMagnets(std::int64_t n);
  void AddHeadstart(std::int64_t n);
  void AddShield(std::int64_t n);
  bool RemoveMagnet();
  bool RemoveHeadstart();
  bool RemoveShield();
  // Pays a revive; true when paid (the revive itself continues the run).
  bool RemoveGemsForRevive(std::int64_t n);
  void BuyCoins100();
  void BuyCoins600();
  void BuyCoins1300();
  void ResetPowerUpsToUnused();
  void RemoveMagnetVisual(Button& button);
  void HeadstartVisual(Button& button);

  // Saves the quest progress of the quest manager on this object.
  void SaveQuestProgress();
  // Opens the rewards popup for what a run (or a quest) produced.
  void SetRewardsPopup(int coins, int gems, int fish);
  // Credits the pending rewards (the doubling advertisement's second credit) and empties them.
  void GetRewards();
  // Grants a skin; one already owned is not added twice.
  void GivePlayerSkin(int fish);
  // A wheel prize fish: a duplicate becomes its coin value with a note instead.
  void GivePlayerSkinWheel(int fish);
  static bool PlayerHasSkin(int fish);
  // Coins a skin granted twice is worth, by its rarity (0 for an unknown skin).
  int DuplicateValue(int fish) const;
  static int DuplicateValueOfRarity(std::string_view rarity);

  static std::string SkinAlreadyOwned(int coins);
  static std::string WheelSkinAlreadyOwned(int coins);
  static std::vector<int> ReturnArrayFromString(std::string_view text);

 private:
  void refreshLabels();
  void buyPowerUp(std::int64_t n, int price, const struct StockRef& stock);
  bool consumePowerUp(const struct StockRef& stock);
  void selectionToggle(Button& button, const struct StockRef& stock);
};

}  // namespace marevo
