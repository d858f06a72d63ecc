// One skin of the catalogue on the store's stage: its prices or requirement texts, its rarity, the
// model swum in runs and the store model's renderer with its owned and not-owned looks. The scene
// object is named after the skin number.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "store/StorePage.h"

namespace marevo {

class Material;
class Renderer;
struct SkinEntry;

class FishButton : public Behaviour<FishButton> {
 public:
  int CoinsPrice = 0;
  int GemsPrice = 0;
  int CandyPrice = 0;
  // One text per language; entry 0 empty means the skin is sold in the store.
  std::array<std::string, 7> Requirements;
  bool wheelPrize = false;  // the wheel of fortune gives it besides the store-sold skins
  bool common = false, uncommon = false, rare = false, epic = false, legendary = false, eventSkin = false;
  Handle<GameObject> fishTemplate;
  Handle<Renderer> skinnedMesh;
  std::shared_ptr<Material> normalShader, transparentShader;

  // Prices, requirement texts and rarity from the skin's catalogue entry.
  void takeEntry(const SkinEntry& skin);
  StorePrice price() const { return {CoinsPrice, GemsPrice, CandyPrice}; }
  // 0 coins, 1 gems, 2 candies.
  int UsesCoins() const { return price().currency(); }
  std::string GetRarity() const;
  bool sold() const { return Requirements[0].empty(); }
  // The skin number (the object's name).
  int number() const;
  void NormalShader();
  void TransparentShader();
};

}  // namespace marevo
