// The one sound player and the wall whooshes.
#include <gtest/gtest.h>

#include <set>

#include "frontend/SFXSoundVolume.h"
#include "frontend/SoundManager.h"
#include "frontend/WhooshSound.h"
#include "frontend/audio/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace marevo::test {
namespace {

// Checks that SoundManager plays each effect through a single AudioSource, where a new effect
// replaces the one before, and that WhooshSound makes short-lived sound objects where a ray from
// the fish meets a near wall. Silent one-second clips stand in for the sounds and are told apart
// by pointer. SoundTest cases call makeManager() themselves, while WhooshTest sets up the fish
// beforehand, so a case only adds walls and lets time run. Its record() steps frame by frame and
// gathers the objects seen on each side.
std::shared_ptr<const AudioClip> clip(const std::string& name) { return AudioClip::silent(name, 1.0f, 22050); }

class SoundTest : public EngineFixture {
 protected:
  SoundManager* sm = nullptr;
  void makeManager() {
    GameObject& g = engine.createObject("SoundManager");
    g.addComponent<AudioSource>();
    sm = &g.addComponent<SoundManager>();
    sm->buttonClick = clip("button");
    sm->coinCollected = clip("coin");
    sm->skinCollected = clip("skin");
    sm->toggle = clip("toggle");
    sm->levelUp = clip("levelUp");
    sm->death = clip("death");
    sm->nextSkin = clip("nextSkin");
  }
};

TEST_F(SoundTest, EveryPlayOperationStartsItsClipOnTheOnePlayer) {
  makeManager();
  using Clip = std::shared_ptr<const AudioClip>;
  // Pairs an operation with the field whose clip it must start. Lambdas without captures convert
  // to plain function pointers, and the field is read only when the row is checked.
  struct Case {
    void (*play)(SoundManager&);
    Clip (*clip)(const SoundManager&);
  };
  const Case cases[] = {
      {[](SoundManager& m) { m.PlayButtonClick(); }, [](const SoundManager& m) { return m.buttonClick; }},
      {[](SoundManager& m) { m.PlayCoinCollected(); }, [](const SoundManager& m) { return m.coinCollected; }},
      {[](SoundManager& m) { m.PlaySkinCollected(); }, [](const SoundManager& m) { return m.skinCollected; }},
      {[](SoundManager& m) { m.PlayToggle(); }, [](const SoundManager& m) { return m.toggle; }},
      {[](SoundManager& m) { m.PlayLevelUp(); }, [](const SoundManager& m) { return m.levelUp; }},
      {[](SoundManager& m) { m.PlayDeath(); }, [](const SoundManager& m) { return m.death; }},
      {[](SoundManager& m) { m.PlayWooshNextSkin(); }, [](const SoundManager& m) { return m.nextSkin; }}};
  // No frame runs between rows, so from the second row on each effect has to replace one that is
  // still playing.
  for (const Case& c : cases) {
    c.play(*sm);
    EXPECT_EQ(sm->audioSource->clip(), c.clip(*sm));
    EXPECT_TRUE(sm->audioSource->isPlaying());
  }
}

TEST_F(SoundTest, TwoEffectsInOneFrameOnlyTheSecondIsHeard) {
  makeManager();
  sm->PlayCoinCollected();
  frames(3);  // the coin is under way
  sm->PlayButtonClick();
  sm->PlayDeath();
  frames(1);
  EXPECT_EQ(sm->audioSource->clip(), sm->death);
  EXPECT_TRUE(sm->audioSource->isPlaying());
  // One frame after the restart the time is about 0.017 s. Had the death clip carried on from the
  // coin's position, four frames would have given about 0.067 s.
  EXPECT_LT(sm->audioSource->time(), 0.05f) << "started from the beginning";
}

TEST_F(SoundTest, TheLibraryHasEveryClipThePlayerNeeds) {
  makeManager();
  // The fields already hold silent clips from makeManager(), so a null found below was put there
  // by this call.
  sm->useClips(SoundLibrary::build());
  for (const auto* c :
       {&sm->buttonClick, &sm->coinCollected, &sm->skinCollected, &sm->toggle, &sm->levelUp, &sm->death, &sm->nextSkin})
    EXPECT_NE(*c, nullptr);
}

TEST_F(SoundTest, AnEffectWithItsOwnPlayerTakesTheEffectsVolumeWhenShown) {
  makeManager();
  sm->audioSource->setVolume(0.4f);
  GameObject& g = engine.createObject("Splash");
  // Hidden while it is put together, because the volume is taken at the moment the object is
  // shown.
  g.setActive(false);
  AudioSource& own = g.addComponent<AudioSource>();
  g.addComponent<SFXSoundVolume>();
  g.setActive(true);
  EXPECT_FLOAT_EQ(own.volume(), 0.4f);
  sm->audioSource->setVolume(0.9f);
  // A later change of the effects volume is picked up at the next showing, hence hiding and
  // showing again.
  g.setActive(false);
  g.setActive(true);
  EXPECT_FLOAT_EQ(own.volume(), 0.9f);
}

class WhooshTest : public EngineFixture {
 protected:
  WhooshSound* whoosh = nullptr;
  GameObject* fish = nullptr;
  // Indexed like whooshes: 0 right, 1 left, 2 up, 3 down. The pointers do not keep the objects
  // alive, so a test may only follow them within the five seconds a whoosh lasts; the longest
  // recording is 2.6 s.
  std::set<const GameObject*> made[4];

  void SetUp() override {
    fish = &engine.createObject("Fish");
    fish->addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.6f});  // its own body is never a wall
    GameObject& tpl = engine.createObject("WhooshTemplate");
    tpl.addComponent<AudioSource>().setPlayOnAwake(false);
    whoosh = &fish->addComponent<WhooshSound>();
    whoosh->whooshSound = tpl;
    whoosh->version1 = clip("a");
    whoosh->version2 = clip("b");
    whoosh->version3 = clip("c");
  }
  GameObject& wall(const char* name, const Vec3& at) {
    GameObject& w = engine.createObject(name);
    w.transform().setPosition(at);
    // The box is 0.2 thick, so its near face lies 0.1 closer to the fish than its centre.
    w.addComponent<BoxCollider>().setSize({0.2f, 3, 3});
    return w;
  }
  void record(double secondsToRun) {
    // Adding 0.5 rounds to the nearest frame: 1.05 s gives 63 frames even if the product comes out
    // slightly below 63.
    const int n = static_cast<int>(secondsToRun * 60 + 0.5);
    // A side has one slot, which a later whoosh takes over. Looking after each frame catches the
    // earlier object too.
    for (int i = 0; i < n; ++i) {
      frames(1);
      for (int side = 0; side < 4; ++side)
        if (GameObject* g = whoosh->whooshes[static_cast<size_t>(side)].get()) made[side].insert(g);
    }
  }
};

TEST_F(WhooshTest, AWallCloseByWhooshesAtMostOnceASecond) {
  wall("RightWall", {0.6f, 0, 0});
  record(2.6);
  EXPECT_EQ(made[0].size(), 2u) << "at 1 s and 2 s, though the wall never left";
  EXPECT_TRUE(made[1].empty());
  ASSERT_FALSE(made[0].empty());
  // The set is ordered by address, so this may be either of the two whooshes. The checks below
  // hold for both.
  const GameObject* first = *made[0].begin();
  EXPECT_EQ(first->name(), "WhooshRight");
  const AudioSource* src = first->getComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->clip() == whoosh->version1 || src->clip() == whoosh->version2 || src->clip() == whoosh->version3);
  // The wall's centre is at 0.6 and half its thickness is 0.1, so the ray from the origin meets it
  // at 0.5.
  EXPECT_NEAR(first->transform().position().x, 0.5f, 0.01f) << "made where the ray met the wall";
}

TEST_F(WhooshTest, WallsOnSeveralSidesWhooshTogetherAndFarWallsNever) {
  wall("LeftWall", {-0.6f, 0, 0});
  GameObject& floor = engine.createObject("Floor");
  floor.transform().setPosition({0, -0.6f, 0});
  floor.addComponent<BoxCollider>().setSize({3, 0.2f, 3});
  wall("FarRight", {2.0f, 0, 0});
  GameObject& coin = engine.createObject("Coin");
  coin.transform().setPosition({0, 0.5f, 0});
  BoxCollider& pickup = coin.addComponent<BoxCollider>();
  pickup.setSize({0.5f, 0.2f, 0.5f});
  // The pickup's underside is at 0.4, well within the reach of 0.8. Only being a trigger keeps it
  // from counting as a wall.
  pickup.setIsTrigger(true);
  // Long enough for the whoosh at 1 s and too short for one at 2 s, so exactly one object is
  // expected per near side.
  record(1.2);
  EXPECT_TRUE(made[0].empty()) << "beyond 0.8";
  EXPECT_EQ(made[1].size(), 1u);
  EXPECT_TRUE(made[2].empty()) << "a pickup above is no wall";
  EXPECT_EQ(made[3].size(), 1u);
  ASSERT_FALSE(made[3].empty());
  EXPECT_EQ((*made[3].begin())->name(), "WhooshDown");
}

TEST_F(WhooshTest, WhooshObjectsGoAfterFiveSeconds) {
  wall("RightWall", {0.6f, 0, 0});
  record(1.05);
  // A handle turns false once its object is destroyed, which a raw pointer could not show. This
  // copy stays with the first whoosh while the slot moves on to newer ones.
  Handle<GameObject> first = whoosh->whooshes[0];
  ASSERT_TRUE(first);
  // The whoosh is about 0.05 s old here, so this wait takes it to 4.85 s and the next one to 5.15
  // s, either side of the five-second limit.
  seconds(4.8);
  EXPECT_TRUE(first) << "still sounding";
  seconds(0.3);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace marevo::test
