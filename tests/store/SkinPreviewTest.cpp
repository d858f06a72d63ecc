// The game manager stages the fish around the store: the chosen skin and trail on the fish at
// start and on the way back to the menu, opening the store, previewing a skin with its rarity
// effect, and putting the chosen look back when the store closes.
#include "StoreFixture.h"
#include "platform/render/VirtualCamera.h"
#include "run/GameManager.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo::test {
namespace {

// Runs GameManager against the store from StoreFixture, with the player, spawner, trails and
// cameras wired by hand. build() wakes the manager and steps one frame, so a saved skin or trail
// that should count at the start has to be set before it. Choices changed later are picked up when
// the store closes or the menu returns. The tests then read the outcome from the handles on gm and
// from the children of the player object.
class SkinPreview : public StoreFixture {
 protected:
  GameManager* gm = nullptr;
  PlayerController* pc = nullptr;
  GameObject* menu = nullptr;
  GameObject* gameOver = nullptr;
  VirtualCamera* skinsCam = nullptr;
  VirtualCamera* playCam = nullptr;
  ObstacleSpawner* spawner = nullptr;
  std::vector<GameObject*> trails;
  Button* skinsTab = nullptr;
  int skinsTabClicks = 0;

  // Creates things in the order in which they refer to each other: player, spawner, store, then
  // the manager, which stays inactive until its handles are filled.
  void build() {
    GameObject& fish = engine.createObject("Player");
    pc = &fish.addComponent<PlayerController>();
    GameObject& spawnerObject = engine.createObject("Spawner");
    // Inactive while its fields are filled, so that it first wakes with all five effect templates
    // bound.
    spawnerObject.setActive(false);
    spawner = &spawnerObject.addComponent<ObstacleSpawner>();
    spawner->spawn = false;
    for (auto* fx : {&spawner->commonEffect, &spawner->uncommonEffect, &spawner->rareEffect, &spawner->epicEffect,
                     &spawner->legendaryEffect}) {
      // The name differs from the store's own "Effect" templates, so a clone's name tells which of
      // the two sets it was copied from.
      GameObject& t = engine.createObject("RunEffect");
      t.setActive(false);
      *fx = t;
    }
    spawnerObject.setActive(true);
    // Has to come before the manager is wired: screen and stage are created in here, and
    // SkinsUICanvas points at screen.
    buildStore();
    GameObject& managers = engine.createObject("GameManager");
    managers.setActive(false);
    gm = &managers.addComponent<GameManager>();
    gm->player = fish;
    gm->pC = *pc;
    gm->oS = *spawner;
    for (int n = 0; n < 3; ++n) {
      // The index is part of the name, so a saved trail of 2 can be recognised as "Trail2(Clone)".
      GameObject& t = engine.createObject("Trail" + std::to_string(n));
      t.setActive(false);
      trails.push_back(&t);
      gm->trailTemplates.emplace_back(t);
    }
    menu = &engine.createObject("Menu");
    gm->menuUICanvas = *menu;
    gm->SkinsUICanvas = *screen;
    screen->setActive(false);
    gameOver = &engine.createObject("GameOver");
    pc->gameoverUICanvas = *gameOver;
    GameObject& sc = engine.createObject("SkinsCam");
    skinsCam = &sc.addComponent<VirtualCamera>();
    sc.setActive(false);
    gm->skinsCineCamera = *skinsCam;
    playCam = &engine.createObject("PlayCam").addComponent<VirtualCamera>();
    gm->playCam = *playCam;
    skinsTab = &engine.createObject("SkinsTab").addComponent<Button>();
    // Counts presses made by code, which shows that skinsMenu() goes through the tab's own click.
    skinsTab->onClick().addListener([this] { ++skinsTabClicks; });
    gm->skinsButton = *skinsTab;
    managers.setActive(true);
    frames(1);
  }

  // Asks for two things at once: a child of the player tagged "Player", and the very object that
  // gm->currentSkin holds. A current skin that hangs elsewhere, an old skin left on the player or
  // an empty handle all give null.
  GameObject* skinOnFish() const {
    for (const auto& child : pc->gameObject().children())
      if (child->compareTag("Player") && child.get() == gm->currentSkin.get()) return child.get();
    return nullptr;
  }
};

TEST_F(SkinPreview, TheChosenSkinAndTrailAreOnTheFishFromTheStart) {
  CloudVariables::SkinChosen.set(5);
  CloudVariables::TrailChosen.set(2);
  build();
  ASSERT_NE(skinOnFish(), nullptr);
  // buildStore() names each model after its number, so the clone's name proves which skin was
  // copied.
  EXPECT_EQ(gm->currentSkin->name(), "5(Clone)");
  ASSERT_TRUE(gm->currentTrail);
  EXPECT_EQ(gm->currentTrail->name(), "Trail2(Clone)");
  EXPECT_EQ(gm->currentTrail->parent(), &pc->gameObject());
  EXPECT_NEAR(gm->currentTrail->transform().localPosition().z, -0.35f, 1e-5);
}

TEST_F(SkinPreview, AChosenSkinThatDoesNotExistFallsBackToTheFirst) {
  // Beyond the end of the catalogue, so the saved number cannot be used as it stands.
  CloudVariables::SkinChosen.set(500);
  build();
  ASSERT_TRUE(gm->currentSkin);
  EXPECT_EQ(gm->currentSkin->name(), "0(Clone)");
}

TEST_F(SkinPreview, OpeningTheStoreHidesTheFishAndShowsTheStage) {
  build();
  gm->skinsMenu();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(skinsCam->gameObject().activeSelf());
  EXPECT_FALSE(playCam->enabled());
  EXPECT_FALSE(gm->currentSkin->activeSelf());
  EXPECT_EQ(skinsTabClicks, 1) << "the skins page opens";
  ASSERT_TRUE(gm->effect);
  // The manager shares the effect the store is already showing; it does not hold a second one.
  EXPECT_EQ(gm->effect.get(), store->effect.get());
  // The stage is read one frame later, so the check does not rely on it coming up inside
  // skinsMenu() itself.
  frames(1);
  EXPECT_TRUE(stage->activeSelf());
}

TEST_F(SkinPreview, ALegendaryPreviewPopsInWithItsEffectInFront) {
  build();
  // Sets up what a run leaves behind: the game over screen, a fish far from the origin and a
  // tagged section. The preview has to clear all three.
  gameOver->setActive(true);
  pc->transform().setPosition({0.4f, -0.2f, 310});
  GameObject& leftover = engine.createObject("Section");
  leftover.setTag("obstacleToDestroy");
  gm->ChangeSkin(SetSkins::kFirstLegendary);
  EXPECT_FALSE(gameOver->activeSelf());
  EXPECT_FALSE(leftover.activeSelf());
  EXPECT_EQ(pc->transform().position(), Vec3(0, 0, 0));
  EXPECT_TRUE(skinsCam->gameObject().activeSelf());
  GameObject* skin = skinOnFish();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->name(), std::to_string(SetSkins::kFirstLegendary) + "(Clone)");
  EXPECT_NE(skin->getComponent<RotatePlayerSkins>(), nullptr);
  ASSERT_TRUE(gm->effect);
  EXPECT_EQ(gm->effect->name(), spawner->legendaryEffect->name() + "(Clone)");
  // Measured between world positions, so it holds whether or not the effect is a child of the
  // skin.
  const Vec3 gap = gm->effect->transform().position() - skin->transform().position();
  EXPECT_NEAR(gap.z, 0.8f, 1e-5);
  EXPECT_NEAR(gap.x, 0, 1e-5);
  seconds(0.35);
  EXPECT_NEAR(skin->transform().localScale().x, 0, 1e-5) << "waits 0.4 s";
  EXPECT_NEAR(gm->effect->transform().localScale().x, 0, 1e-5);
  // Now 1.35 s after ChangeSkin(), enough for the 0.4 s wait and the growth that follows.
  seconds(1.0);
  const float own = entry(SetSkins::kFirstLegendary).fishTemplate->transform().localScale().x;
  EXPECT_NEAR(skin->transform().localScale().x, own, 1e-4) << "up to the model's own scale";
  EXPECT_NEAR(gm->effect->transform().localScale().x, 1, 1e-4);
}

TEST_F(SkinPreview, ClosingTheStorePutsTheChosenLookBackAndRemovesTheEffect) {
  build();
  gm->skinsMenu();
  store->GivePlayerSkin(3);
  // Changed while the store is open, so finding Trail1 at the end shows that closing reads the
  // saved trail again.
  CloudVariables::TrailChosen.set(1);
  store->SetSelectButton(entry(3));
  // One click does both jobs: it saves skin 3 as the choice and leaves the store, with no separate
  // call to close it.
  select->invokeClick();
  EXPECT_EQ(CloudVariables::SkinChosen.get(), 3);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(skinsCam->gameObject().activeSelf());
  EXPECT_TRUE(playCam->enabled());
  // gm->effect is empty by now, so the object is followed through a copy of the store's handle,
  // which turns empty once the object is destroyed.
  Handle<GameObject> effect = store->effect;
  EXPECT_FALSE(gm->effect);
  frames(1);
  EXPECT_FALSE(effect) << "destroyed";
  ASSERT_NE(skinOnFish(), nullptr);
  EXPECT_TRUE(gm->currentSkin->activeSelf());
  EXPECT_EQ(gm->currentSkin->name(), "3(Clone)");
  EXPECT_EQ(gm->currentTrail->name(), "Trail1(Clone)");
  EXPECT_EQ(gm->i, 3);
  EXPECT_FALSE(stage->activeSelf());
}

TEST_F(SkinPreview, BackToTheMenuAfterARunTheChosenSkinIsOnTheFishAtTheStart) {
  build();
  CloudVariables::SkinChosen.set(7);
  // The fish wears 20 while the saved choice is 7, so mainMenu() has to replace the skin it finds.
  gm->ChangeSkin(20);
  pc->transform().setPosition({0, 0, 120});
  gm->mainMenu(false);
  frames(1);
  ASSERT_NE(skinOnFish(), nullptr);
  EXPECT_EQ(gm->currentSkin->name(), "7(Clone)");
  EXPECT_EQ(gm->currentSkin->transform().position(), Vec3(0, 0, 0));
  EXPECT_FALSE(gm->effect);
  // Counted after a frame, when the replaced skin must be gone; a leftover would make this 2.
  int skins = 0;
  for (const auto& child : pc->gameObject().children()) skins += child->compareTag("Player") ? 1 : 0;
  EXPECT_EQ(skins, 1) << "one fish on the player";
}

TEST_F(SkinPreview, ACaughtFishStandsOnThePreviewStageOfTheRewardsPopup) {
  build();
  GameObject& popup = engine.createObject("RewardsPopup");
  popup.setActive(false);
  utils->rewardsPopup = popup;
  // The last argument is the skin number. The request reaches the manager through utils, without a
  // direct call to ChangeSkin().
  utils->SetRewardsPopup(12, 0, 24);
  EXPECT_TRUE(popup.activeSelf());
  ASSERT_TRUE(gm->currentSkin);
  EXPECT_EQ(gm->currentSkin->name(), "24(Clone)");
  EXPECT_TRUE(skinsCam->gameObject().activeSelf());
  gm->loadGame();
  EXPECT_FALSE(skinsCam->gameObject().activeSelf()) << "the run is watched through the play camera";
  EXPECT_TRUE(playCam->enabled());
}

TEST_F(SkinPreview, TheRunsFishComeFromTheStoresRarityLists) {
  build();
  frames(1);
  EXPECT_EQ(spawner->commonSkins, store->commonSkins);
  EXPECT_EQ(spawner->legendarySkins, store->legendarySkins);
  // Two empty lists would also compare equal, so one list is checked for content.
  EXPECT_FALSE(spawner->rareSkins.empty());
}

}  // namespace
}  // namespace marevo::test
