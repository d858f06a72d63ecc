// A skins store and store front built from the shipped catalogue and prices: the row of models
// (plain objects with a renderer), the buy and select panel, the rarity tabs, the currency
// service with its not-enough popups, the currency labels and a local games service.
#pragma once

#include <gtest/gtest.h>

#include "app/BuildInfo.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/UtilsSingleton.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/LocalGamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/ButtonSkinColorsChanger.h"
#include "store/Catalogue.h"
#include "store/FishButton.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "store/RotatePlayerSkins.h"
#include "store/SetSkins.h"
#include "store/StoreTable.h"
#include "support/EngineFixture.h"

namespace marevo::test {

// Splits the work in two: SetUp() prepares storage, services, currency labels and popups, and
// buildStore() adds the skins store when a test asks for it. The tests can therefore change the
// catalogue or the saved variables in between. The raw pointers only observe objects that the
// engine owns, and those to store parts stay null until buildStore() has run. Both halves take
// their numbers from the same loaded catalogue and price table that the tests compare with.
class StoreFixture : public EngineFixture {
 protected:
  CloudSaveService cloud;
  LocalGamesService games;
  Catalogue catalogue;
  StoreTable prices;
  UtilsSingleton* utils = nullptr;
  SetSkins* store = nullptr;
  RefreshValuesCoinsAndGems* values = nullptr;
  GameObject* row = nullptr;
  GameObject* stage = nullptr;
  GameObject* screen = nullptr;
  Button* buy = nullptr;
  Button* select = nullptr;
  Text* coinsPrice = nullptr;
  Text* gemsPrice = nullptr;
  Text* candyPrice = nullptr;
  Text* requirement = nullptr;
  GameObject* halloweenNote = nullptr;
  GameObject* badge = nullptr;
  std::vector<ButtonSkinColorsChanger*> tabs;
  std::shared_ptr<Material> normal = Material::create("Fish", "Fish");
  std::shared_ptr<Material> ghost = Material::create("Transparent", "Ghost");

  void SetUp() override {
    // The variables are static, so they are tied to this test's own save service before anything
    // reads or sets them.
    CloudVariables::registerAll(cloud);
    // Only a pointer to a member is handed over, which is why TearDown() takes it back before the
    // fixture goes away.
    GamesService::use(&games);
    catalogue = Catalogue::load(dataDirectory());
    prices = StoreTable::load(dataDirectory());
    GameObject& u = engine.createObject("Utils");
    utils = &u.addComponent<UtilsSingleton>();
    utils->coinsText = engine.createObject("MenuCoins").addComponent<Text>();
    utils->gemsText = engine.createObject("MenuGems").addComponent<Text>();
    utils->magnetsText = engine.createObject("MenuMagnets").addComponent<Text>();
    utils->headstartText = engine.createObject("MenuHeadstarts").addComponent<Text>();
    utils->shieldText = engine.createObject("MenuShields").addComponent<Text>();
    // Walks over the addresses of the handles, so one loop can fill six separate fields. The
    // popups start hidden; one found active later was opened by the code under test.
    for (auto* popup : {&utils->notEnoughCoinsPopup, &utils->notEnoughGemsPopup, &utils->notEnoughCandiesPopup,
                        &utils->notEnoughMagnets, &utils->notEnoughHeadstarts, &utils->notEnoughShields}) {
      GameObject& p = engine.createObject("Popup");
      p.setActive(false);
      *popup = p;
    }
    // Gives the currency service the prices from the loaded table, so a test can set a balance
    // from prices and expect it to be just enough.
    utils->magnetPrice = prices.magnetPrice;
    utils->headstartPrice = prices.headStartPrice;
    utils->shieldPrice = prices.shieldPrice;
    values = &engine.createObject("StoreFront").addComponent<RefreshValuesCoinsAndGems>();
  }

  void TearDown() override { GamesService::use(nullptr); }

  // Without a parent the label stands at the root of the scene and is not hidden along with any
  // screen.
  Text& label(const char* name, GameObject* parent = nullptr) {
    return engine.createObject(name, parent).addComponent<Text>();
  }

  // The store, laid out with skin 0 in front. Change the catalogue before calling.
  void buildStore() {
    GameObject& holder = engine.createObject("SkinsStore");
    holder.setActive(false);  // fields first, then creation
    store = &holder.addComponent<SetSkins>();
    stage = &engine.createObject("SkinsStage");
    row = &engine.createObject("FishParent", stage);
    for (const SkinEntry& skin : catalogue.skins) {
      // The number becomes the object's name, and so the start of the name of every clone made
      // from it, as in "5(Clone)".
      GameObject& model = engine.createObject(std::to_string(skin.number), row);
      MeshRenderer& r = model.addComponent<MeshRenderer>();
      FishButton& entry = model.addComponent<FishButton>();
      // Fills in the catalogue data; the template, renderer and materials below are scene objects
      // and have to be bound by hand.
      entry.takeEntry(skin);
      // The model in the row is its own template, so its scale is also the scale a preview should
      // grow to.
      entry.fishTemplate = model;
      entry.skinnedMesh = r;
      entry.normalShader = normal;
      entry.transparentShader = ghost;
      model.addComponent<RotatePlayerSkins>();
      store->fishes.emplace_back(model);
    }
    store->fishParent = *row;
    store->stage = *stage;
    screen = &engine.createObject("SkinsCanvas");
    store->skinsScreen = *screen;
    GameObject& panel = engine.createObject("Panel", screen);
    buy = &engine.createObject("Buy", &panel).addComponent<Button>();
    select = &engine.createObject("Select", &panel).addComponent<Button>();
    // The three prices hang under the buy button and disappear with it. The requirement and the
    // event note hang on the panel, so they can show while the button is hidden.
    coinsPrice = &label("Coins", &buy->gameObject());
    gemsPrice = &label("Gems", &buy->gameObject());
    candyPrice = &label("Candies", &buy->gameObject());
    requirement = &label("Requirements", &panel);
    halloweenNote = &engine.createObject("HalloweenRequired", &panel);
    store->buy = *buy;
    store->select = *select;
    store->buyCoins = *coinsPrice;
    store->buyGems = *gemsPrice;
    store->buyCandy = *candyPrice;
    store->requirements = *requirement;
    store->halloweenRequired = *halloweenNote;
    // The order here is also the order of tabs: tabs[0] is common, tabs[4] legendary and tabs[5]
    // event.
    Handle<ButtonSkinColorsChanger>* slots[] = {&store->commonButton, &store->uncommonButton,  &store->rareButton,
                                                &store->epicButton,   &store->legendaryButton, &store->eventButton};
    for (auto* slot : slots) {
      GameObject& tab = engine.createObject("Tab", screen);
      ButtonSkinColorsChanger& c = tab.addComponent<ButtonSkinColorsChanger>();
      c.image = tab.addComponent<Image>();
      c.textArr.emplace_back(label("Caption", &tab));
      *slot = c;
      tabs.push_back(&c);
    }
    // Needs the loop above to have bound legendaryButton, since the badge is created as its child.
    badge = &engine.createObject("Badge", &store->legendaryButton->gameObject());
    store->legendaryButtonEffect = *badge;
    for (auto* fx : {&store->commonEffect, &store->uncommonEffect, &store->rareEffect, &store->epicEffect,
                     &store->legendaryEffect, &store->eventEffect}) {
      GameObject& t = engine.createObject("Effect");
      t.setActive(false);  // stands in for a template
      *fx = t;
    }
    // Done while the holder is still inactive, so the row is in place before the store wakes.
    store->layOutRow(0);
    holder.setActive(true);
    // One frame lets the store finish starting up before the test looks at it.
    frames(1);
  }

  // Looks the skin up by number through the store and dereferences the result, so n has to exist
  // in the catalogue.
  FishButton& entry(int n) { return *store->ReturnFish(n); }
  // Indexes the row by position, not by number. The two agree as long as the catalogue lists its
  // skins from 0 upwards without gaps.
  Transform& modelAt(int n) { return store->fishes[static_cast<size_t>(n)]->transform(); }
  float rowX() const { return row->transform().localPosition().x; }
  // Lets a change of the skin in front run to its end (the slowest tween takes 1 s).
  void settle() { seconds(1.2); }
  // Turns the 0 to 1 alpha into the 0 to 255 scale and rounds it, so 0.5 gives 127.5 and then 128.
  // Comparing whole numbers avoids float noise.
  static int tabAlpha(const ButtonSkinColorsChanger& t) {
    return static_cast<int>(std::lround(t.image->color().a * 255));
  }
};

}  // namespace marevo::test
