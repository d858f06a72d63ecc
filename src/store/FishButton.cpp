// Currency, rarity and the two looks of a catalogue entry.
#include "store/FishButton.h"

#include <charconv>

#include "platform/render/Renderer.h"
#include "store/Catalogue.h"

namespace marevo {

// Copies a catalogue entry into the button's fields, spreading the rarity word over six flags of
// which at most one is set; GetRarity turns them back into a word. The number is not copied, since
// number reads it from the object's name. The two shader methods swap the material of the store
// model's renderer.
void FishButton::takeEntry(const SkinEntry& skin) {
  CoinsPrice = skin.coinsPrice;
  GemsPrice = skin.gemsPrice;
  CandyPrice = skin.candyPrice;
  Requirements = skin.requirements;
  wheelPrize = skin.wheelPrize;
  common = skin.rarity == "common";
  uncommon = skin.rarity == "uncommon";
  rare = skin.rarity == "rare";
  epic = skin.rarity == "epic";
  legendary = skin.rarity == "legendary";
  eventSkin = skin.rarity == "eventSkin";
}

std::string FishButton::GetRarity() const {
  if (common) return "common";
  if (uncommon) return "uncommon";
  if (rare) return "rare";
  if (epic) return "epic";
  if (legendary) return "legendary";
  if (eventSkin) return "eventSkin";
  // With no flag set, as before takeEntry, the skin counts as common.
  return "common";
}

int FishButton::number() const {
  const std::string& name = gameObject().name();
  int n = -1;
  // Only leading digits are read and a failure leaves n alone: "12" gives 12, while a name
  // starting with a letter gives -1.
  std::from_chars(name.data(), name.data() + name.size(), n);
  return n;
}

void FishButton::NormalShader() {
  // If the renderer or material is missing, the current look stays.
  if (Renderer* r = skinnedMesh.get(); r && normalShader) r->setSharedMaterial(normalShader);
}

void FishButton::TransparentShader() {
  if (Renderer* r = skinnedMesh.get(); r && transparentShader) r->setSharedMaterial(transparentShader);
}

}  // namespace marevo
