// What the player sees and feels of a contact: the glow of a caught fish's rarity, the rumble of
// a hit, and the chest achievements a chest advances.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "persistence/PreferenceKeys.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/Vibration.h"
#include "store/SetSkins.h"
#include "world/player/PlayerFixture.h"

namespace marevo::test {
namespace {

// Checks the side effects of a contact by swapping in observers: a vibration device that counts
// its buzzes, particle effects that stay silent until played, and a games service that keeps
// progress in memory. The contact itself is made by touch(), which puts a tagged trigger on the
// fish and takes one physics step. The device and the service are registered through static
// setters, so they must be unregistered before the next test.
struct CountingVibration : Vibration {
  int buzzes = 0;
  bool available() override { return true; }
  void vibrate(float, int) override { ++buzzes; }
};

class RunEffects : public PlayerFixture {
 protected:
  // The device and the games service are local to a test body and are gone by now; the static
  // pointers must not outlive them.
  void TearDown() override {
    Vibration::use(nullptr);
    GamesService::use(nullptr);
    SetSkins::setSkins.reset();
    PlayerFixture::TearDown();
  }
  void touch(const std::string& tag, const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = parent ? parent->createChild(name) : engine.createObject(name);
    o.setTag(tag);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize({0.5f, 0.5f, 0.5f});
    c.setIsTrigger(true);
    o.transform().setPosition(fishAt());
    engine.frame(0.02);
  }
  // Not playing on awake means that isPlaying() becomes true only through a contact. The slot is
  // one of the controller's handles, so the controller plays exactly the effect returned here.
  ParticleEffect& glow(Handle<GameObject>& slot, const char* name) {
    GameObject& g = engine.createObject(name);
    ParticleSettings quiet;
    quiet.playOnAwake = false;
    quiet.looping = false;
    auto& fx = g.addComponent<ParticleEffect>();
    fx.setSettings(quiet);
    slot = g;
    return fx;
  }
};

TEST_F(RunEffects, ACaughtFishGlowsInTheColourOfItsRarity) {
  SetSkins& store = engine.createObject("Store").addComponent<SetSkins>();
  store.commonSkins = {1, 2};
  store.rareSkins = {7};
  store.legendarySkins = {30};
  ParticleEffect* effects[] = {&glow(pc->commonEffect, "Common"), &glow(pc->uncommonEffect, "Uncommon"),
                               &glow(pc->rareEffect, "Rare"), &glow(pc->epicEffect, "Epic"),
                               &glow(pc->legendaryEffect, "Legendary")};
  struct Case {
    int skin;
    int glowing;  // index into effects, -1 for none
  };
  // Skin 19 is in none of the lists: it is still caught, but nothing glows.
  for (const Case c : {Case{2, 0}, Case{7, 2}, Case{30, 4}, Case{19, -1}}) {
    SCOPED_TRACE(c.skin);
    for (ParticleEffect* fx : effects) fx->stop(true);
    // The skin number is read from the name of the parent, so the trigger itself can be called
    // simply Fish.
    GameObject& holder = engine.createObject(std::to_string(c.skin));
    holder.transform().setPosition(fishAt());
    touch("fish", "Fish", &holder);
    EXPECT_EQ(pc->fishCaught, c.skin);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(effects[n]->isPlaying(), n == c.glowing) << "effect " << n;
  }
}

TEST_F(RunEffects, AHitRumblesOnlyWithVibrationOn) {
  CountingVibration device;
  Vibration::use(&device);
  addGameManager();
  for (int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    device.buzzes = 0;
    pc->restartPlayer();
    pc->died = false;
    PrefKeys::vibration.set(setting);
    touch("rock", "Rock");
    // Without a death, setting 0 would pass with no hit at all, so the test stops here if the rock
    // missed.
    ASSERT_TRUE(pc->died);
    EXPECT_EQ(device.buzzes, setting);
  }
  // A shield takes the hit: the run goes on and nothing buzzes.
  device.buzzes = 0;
  // Vibration is still on from the last pass of the loop, so a count of 0 can only be the shield's
  // doing.
  pc->restartPlayer();
  pc->died = false;
  gm->shieldObject->setActive(true);
  touch("rock", "Rock");
  EXPECT_FALSE(pc->died);
  EXPECT_EQ(device.buzzes, 0);
}

TEST_F(RunEffects, EachChestIsOneStepOfEveryChestAchievement) {
  LocalGamesService games;  // progress in memory
  GamesService::use(&games);
  // Three chests are 3 of N steps: 3 / 5 gives 60 percent and 3 / 200 gives 1.5. The achievement
  // for one chest stays at 100 and does not run on to 300.
  for (int n = 0; n < 3; ++n) touch("coin", "chestOfCoins(Clone)");
  const std::pair<const char*, double> expected[] = {{"chest1", 100},  {"chest5", 60},   {"chest10", 30},
                                                     {"chest20", 15},  {"chest50", 6},   {"chest100", 3},
                                                     {"chest200", 1.5}};
  for (const auto& [id, percent] : expected) EXPECT_NEAR(games.progress(id), percent, 1e-9) << id;
}

}  // namespace
}  // namespace marevo::test
