// What each contact of the fish means, the death sequence, the end-of-run step and the restart.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/SoundManager.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "store/SetSkins.h"
#include "world/hazards/MoveLikePlayer.h"
#include "world/hazards/MoveSharkToPlayer.h"
#include "world/hazards/OctopusActivation.h"
#include "world/player/PlayerFixture.h"

namespace marevo::test {
namespace {

// Drives the PlayerController through real trigger contacts and reads what each one changes. The
// touch helper lays a tagged box over the fish, steps one frame and returns a handle; the tests
// then look at fields, labels, stored preferences and CloudVariables, often after more time,
// because several responses are delayed. A death outlasts the contact that caused it, so loops
// that kill the fish restart it before each case. Saved values are reached statically, so tests
// that depend on a starting value write it first.
class PlayerContacts : public PlayerFixture {
 protected:
  // An object with a trigger box laid over the fish, so the next physics step touches it. The
  // handle reads empty if the contact destroyed it.
  Handle<GameObject> touch(const std::string& tag, const std::string& name = "Thing", int layer = 0,
                           GameObject* parent = nullptr) {
    // With a parent the touched object is a child, which is how a trap, a current or a quest fish
    // leads to the holder that reacts.
    GameObject& o = parent ? parent->createChild(name) : engine.createObject(name);
    o.setTag(tag);
    o.setLayer(layer);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize({0.5f, 0.5f, 0.5f});
    c.setIsTrigger(true);
    // This is a world position set after parenting, so even a child of a vortex at z 30 lies on
    // the fish.
    o.transform().setPosition(fishAt());
    // The handle is made before the step, because the contact may destroy the object during that
    // frame.
    Handle<GameObject> h(o);
    engine.frame(0.02);
    return h;
  }
};

TEST_F(PlayerContacts, HarmlessContactsNeverKill) {
  struct Case {
    const char* name;
    const char* tag;
    int layer;
    bool invincible, trailer;
  };
  // The tag alone does not decide. A rock is harmless on layer 10 or while the fish is invincible,
  // but the same tag on layer 9 kills at the end of the test.
  const Case cases[] = {
      {"player path", "PlayerPath", 0, false, false},
      {"path", "Path", 0, false, false},
      {"gem", "Gem", 0, false, false},
      {"shark trap", "SharkTrap", 0, false, false},
      {"destroyer", "destroyer", 0, false, false},
      {"bubbles", "playerbubbles", 0, false, false},
      {"green potion", "greenPotion", 0, false, false},
      {"rock on layer 10", "rock", 10, false, false},
      {"invincible", "rock", 0, true, false},
      {"trailer", "Untagged", 0, false, true},
  };
  for (const Case& c : cases) {
    // Both flags are set before the touch because the contact is judged during the frame that
    // touch runs.
    pc->invincible = c.invincible;
    pc->isTrailer = c.trailer;
    touch(c.tag, "Obstacle", c.layer);
    EXPECT_FALSE(pc->died) << c.name;
    // A call still pending would mean that the contact had set off something later, even with died
    // false.
    EXPECT_FALSE(pc->isInvoking("test")) << c.name;
  }
  pc->invincible = pc->isTrailer = false;
  touch("rock", "Obstacle", 9);
  EXPECT_TRUE(pc->died) << "anything else kills";
}

TEST_F(PlayerContacts, PickupsAndWorldEventsByTag) {
  struct Case {
    const char* tag;
    const char* name;
    int coins, gems, candies;
    bool removed;  // destroyed or deactivated by the end of the frame
    bool gemLabelShown;
  };
  // For the tag "coin" the object's name decides the reward: a plain coin gives 1 coin,
  // "chestOfCoins(Clone)" gives 10 and "chestOfGems(Clone)" gives 5 gems and no coins.
  const Case cases[] = {
      {"coin", "Coin", 1, 0, 0, true, false},
      {"coin", "chestOfCoins(Clone)", 10, 0, 0, true, false},
      {"coin", "chestOfGems(Clone)", 0, 5, 0, true, true},
      {"candy", "Candy", 0, 0, 1, true, false},
      {"Gem", "Gem", 0, 0, 0, true, false},
      {"obstacleToDestroy", "Plank", 0, 0, 0, true, false},
      {"SharkTrap", "Rocks", 0, 0, 0, false, false},
      {"penguinBarrage", "Penguins", 0, 0, 0, false, false},
      {"FlockEnding", "Flock", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    pc->restartPlayer();
    // Coins are credited to the saved total at once, so without this reset the second row would
    // read 1 + 10 = 11.
    CloudVariables::Coins.set(0);
    Handle<GameObject> h = touch(c.tag, c.name);
    seconds(0.3);
    EXPECT_FALSE(pc->died) << c.tag << " " << c.name;
    EXPECT_EQ(pc->currentLevelCoins, c.coins) << c.name;
    EXPECT_EQ(CloudVariables::Coins.get(), c.coins) << c.name << ": credited at once outside the campaign";
    EXPECT_EQ(pc->currentLevelGems, c.gems) << c.name;
    EXPECT_EQ(CloudVariables::Gems.get(), 0) << c.name << ": gems wait for a map's end";
    EXPECT_EQ(pc->halloweenCandyGot, c.candies) << c.name;
    // The handle is tested first because an empty one must not be dereferenced; a destroyed pickup
    // and a deactivated one both count as removed.
    EXPECT_EQ(!h || !h->activeSelf(), c.removed) << c.name;
    EXPECT_EQ(pc->GemText->gameObject().activeSelf(), c.gemLabelShown) << c.name;
  }
  // The coin chest in the second row set this text; the later rows and their restarts leave it as
  // it was.
  EXPECT_EQ(pc->CoinText->text(), "10") << "the last coin-giving pickup's count";
}

TEST_F(PlayerContacts, TrapsSendTheirCreatures) {
  GameObject& sharkHolder = engine.createObject("SharkHolder");
  auto& shark = sharkHolder.addComponent<MoveSharkToPlayer>();
  GameObject& sharkTrap = *touch("Trap", "Trap", 0, &sharkHolder);
  EXPECT_TRUE(shark.move);
  // With its collider off, the trap cannot be touched a second time.
  EXPECT_FALSE(sharkTrap.getComponent<BoxCollider>()->enabled());

  GameObject& octopusHolder = engine.createObject("OctopusHolder");
  auto& octopus = octopusHolder.addComponent<OctopusActivation>();
  touch("Trap", "Trap", 0, &octopusHolder);
  EXPECT_TRUE(octopus.move);
  Handle<GameObject> holder(octopusHolder);
  // The frame in touch already used 0.02 s, so the two checks fall at about 4.82 s and 5.22 s,
  // either side of 5 s.
  seconds(4.8);
  EXPECT_TRUE(holder);
  seconds(0.4);
  EXPECT_FALSE(holder) << "the octopus goes 5 s after its trap";
  EXPECT_FALSE(pc->died);
}

TEST_F(PlayerContacts, TheBestScoreMarkerShrinksOntoTheFishThenConfetti) {
  GameObject& confetti = engine.createObject("Confetti");
  confetti.setActive(false);
  pc->conffeti = confetti;
  GameObject& marker = *touch("highScore", "MaxScore");
  EXPECT_FALSE(marker.getComponent<BoxCollider>()->enabled());
  // The test gave the marker only a box, so the contact itself must have added this component.
  EXPECT_NE(marker.getComponent<MoveLikePlayer>(), nullptr);
  // Together with the 0.02 s in touch, the checks fall at about 1.47 s and 1.57 s, so the
  // shrinking ends and the confetti starts between them.
  seconds(1.45);
  EXPECT_FALSE(confetti.activeSelf());
  seconds(0.1);
  EXPECT_TRUE(confetti.activeSelf());
  EXPECT_NEAR(marker.transform().localScale().x, 0, 1e-4f);
  seconds(2.0);
  EXPECT_FALSE(confetti.activeSelf()) << "confetti for 2 s";
}

TEST_F(PlayerContacts, CurrentsPushTheFish) {
  // The run starts at speed 0, so a change in z could come only from the current.
  startRun();
  GameObject& vortex = engine.createObject("Vortex");
  vortex.transform().setPosition({0.5f, -0.4f, 30});
  touch("vacuum", "Pull", 0, &vortex);
  seconds(1.1);
  EXPECT_NEAR(fishAt().x, 0.5f, 1e-3f);
  EXPECT_NEAR(fishAt().y, -0.4f, 1e-3f);
  EXPECT_NEAR(fishAt().z, 0, 1e-3f) << "no pull along the run";

  // The vortex goes together with its child pull box, and a frame runs before the fish is put
  // back, so the two currents do not mix.
  engine.destroy(vortex);
  frames(1);
  pc->resetPosition();
  lookAt->transform().setPosition({0, 0, 0});
  touch("bubbleStream", "Bubbles");
  seconds(0.9);
  EXPECT_NEAR(fishAt().y, 1.5f, 1e-3f);
  // The look-at point started at height 0 and rises a quarter as far as the fish: 1.5 / 4 = 0.375.
  EXPECT_NEAR(lookAt->transform().position().y, 0.375f, 1e-3f);
}

TEST_F(PlayerContacts, DeathStopsTheFishAndRecordsTheGame) {
  startRun(7);
  setScore(12);
  pc->currentLevelCoins = 4;
  pc->currentGameTime = 75;
  // Multi-touch is switched on first, so finding it off afterwards is the work of the death.
  Input::setMultiTouchEnabled(true);
  touch("rock");
  EXPECT_TRUE(pc->died);
  // The speed has to be saved before it is zeroed; in the other order this would read 0.
  EXPECT_FLOAT_EQ(pc->speedBeforeDying, 7);
  EXPECT_FLOAT_EQ(pc->movementSpeed, 0);
  EXPECT_FLOAT_EQ(pc->sensibility, 0);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(box->isTrigger());
  EXPECT_FALSE(skin->activeSelf()) << "the skin model is hidden";
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_EQ(PrefKeys::scoreLastGame.get(), 12);
  EXPECT_EQ(PrefKeys::coinsLastGame.get(), 4);
  EXPECT_EQ(pc->coinsGatheredText->text(), "4");
  EXPECT_NE(engine.find("Explosion(Clone)"), nullptr);

  // A second hit while dead changes nothing.
  setScore(50);
  GameObject& second = engine.createObject("Rock");
  second.setTag("rock");
  // Death disabled the fish's box, so the physics step would no longer report a contact; the
  // handler is called directly instead. Had the second hit been recorded, the stored score would
  // be 50.
  pc->handleContact(second.addComponent<BoxCollider>());
  EXPECT_EQ(PrefKeys::scoreLastGame.get(), 12);
}

TEST_F(PlayerContacts, TheEndStepOffersOneReviveFromScore30) {
  struct Case {
    const char* name;
    int score;
    bool alreadyRevived;
    bool offered;
  };
  const Case cases[] = {
      {"score 29", 29, false, false},
      {"score 30", 30, false, true},
      {"score 500 after a revive", 500, true, false},
  };
  for (const Case& c : cases) {
    pc->restartPlayer();
    pc->died = false;
    pc->reviveCanvas->setActive(false);
    // A row that offers the revive leaves time frozen and the canvas shown, and the next row's
    // delays would not pass at time scale 0.
    engine.setTimeScale(1);
    startRun(5);
    // This is set after restartPlayer, which clears the flag.
    pc->revived = c.alreadyRevived;
    setScore(c.score);
    touch("rock");
    // With the 0.02 s in touch this is about 0.77 s, and the next step reaches about 0.87 s,
    // either side of the 0.8 s delay.
    seconds(0.75);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1) << c.name << ": not before 0.8 s";
    seconds(0.1);
    // Frozen on the revive offer; otherwise the results run in normal time.
    EXPECT_FLOAT_EQ(engine.timeScale(), c.offered ? 0 : 1) << c.name;
    EXPECT_EQ(pc->reviveCanvas->activeSelf(), c.offered) << c.name;
    // Making the offer sets the flag itself, which is what limits a run to one revive; at score 29
    // it stays false.
    EXPECT_TRUE(pc->revived == (c.offered || c.alreadyRevived)) << c.name;
  }
}

TEST_F(PlayerContacts, AScoreEqualToTheBestIsRewrittenAndMovesTheMarker) {
  struct Case {
    int best, score;
    bool rewritten;
  };
  // For a score equal to the best, the stored number is 40 either way, so only the marker, going
  // from -1 to 123, shows that the record was rewritten.
  const Case cases[] = {{40, 39, false}, {40, 40, true}, {40, 41, true}};
  for (const Case& c : cases) {
    CloudVariables::HighScore.set(c.best);
    PrefKeys::maxScoreIndicator.set(-1);
    pc->restartPlayer();
    pc->died = false;
    engine.setTimeScale(1);
    startRun();
    // The fish moves before the touch, since touch places its box at the fish's current position.
    fish->transform().setPosition({0, 0, 123});
    setScore(c.score);
    touch("rock");
    seconds(0.9);
    EXPECT_EQ(CloudVariables::HighScore.get(), c.rewritten ? c.score : c.best) << c.score;
    EXPECT_FLOAT_EQ(PrefKeys::maxScoreIndicator.get(), c.rewritten ? 123.0f : -1.0f) << c.score;
  }
}

TEST_F(PlayerContacts, RestartClearsTheRun) {
  startRun();
  pc->currentLevelCoins = 3;
  pc->currentLevelGems = 5;
  pc->GemText->gameObject().setActive(true);
  pc->halloweenCandyGot = 2;
  pc->fishCaught = 7;
  pc->revived = true;
  pc->paused = true;
  pc->currentGameTime = 9;
  CloudVariables::HighScore.set(150);
  cameraLookAt->transform().setPosition({0.1f, 0.2f, 3});
  fish->transform().setPosition({1, 1, 40});
  // A real death comes first, so the restart also has to switch the fish's box back on.
  touch("rock");
  pc->restartPlayer();
  EXPECT_EQ(pc->currentLevelCoins, 0);
  EXPECT_EQ(pc->currentLevelGems, 0);
  EXPECT_EQ(pc->halloweenCandyGot, 0);
  EXPECT_EQ(pc->fishCaught, 0);
  EXPECT_FALSE(pc->revived);
  EXPECT_FALSE(pc->paused);
  EXPECT_FLOAT_EQ(pc->currentGameTime, 0);
  // The score field is not zeroed but takes the saved best, 150.
  EXPECT_EQ(pc->playerScore, 150);
  EXPECT_EQ(pc->GemText->text(), "0");
  EXPECT_FALSE(pc->GemText->gameObject().activeSelf());
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(fishAt(), Vec3(0));
  EXPECT_EQ(cameraLookAt->transform().position(), Vec3(0)) << "back where it stood at creation";
}

TEST_F(PlayerContacts, AMapIsDeactivatedLaterOnlyIfItStillExists) {
  GameObject& map = engine.createObject("Map");
  GameObject& gone = engine.createObject("Gone");
  pc->startRoutine(pc->DeactivateMap(Handle<GameObject>(map), 16));
  pc->startRoutine(pc->DeactivateMap(Handle<GameObject>(gone), 1));
  // The object goes before its 1 s delay ends, so that routine wakes to an empty handle and must
  // do nothing.
  engine.destroy(gone);
  seconds(15.9);
  EXPECT_TRUE(map.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(map.activeSelf());
}

TEST_F(PlayerContacts, AQuestFishIsCaughtByItsSkinIndex) {
  // The holder's name is read as the skin index, so "12" gives fishCaught 12.
  GameObject& holder = engine.createObject("12");
  Handle<GameObject> h(holder);
  touch("fish", "Fish", 0, &holder);
  seconds(0.05);
  EXPECT_EQ(pc->fishCaught, 12);
  EXPECT_FALSE(h) << "the holder goes with the fish";
  EXPECT_FALSE(pc->died);
}

TEST_F(PlayerContacts, CoinsCaughtFishAndDeathAreHeard) {
  GameObject& player = engine.createObject("SoundManager");
  AudioSource& source = player.addComponent<AudioSource>();
  SoundManager& sounds = player.addComponent<SoundManager>();
  // Each slot gets a clip of its own, so comparing pointers tells which sound was chosen, and one
  // second of silence is still playing when it is checked.
  for (auto [slot, name] : {std::pair{&SoundManager::coinCollected, "coin"}, std::pair{&SoundManager::skinCollected, "skin"},
                            std::pair{&SoundManager::death, "death"}})
    sounds.*slot = AudioClip::silent(name, 1.0f, 22050);
  struct Case {
    const char* what;
    std::function<void()> contact;
    std::shared_ptr<const AudioClip> SoundManager::*heard;
  };
  // The contacts are stored as functions, so each object is created only when its row runs. The
  // rock comes last because it kills the fish.
  const Case cases[] = {
      {"a coin", [&] { touch("coin", "Coin"); }, &SoundManager::coinCollected},
      {"a chest", [&] { touch("coin", "chestOfGems(Clone)"); }, &SoundManager::coinCollected},
      {"a quest fish", [&] { touch("fish", "Fish", 0, &engine.createObject("3")); }, &SoundManager::skinCollected},
      {"a rock", [&] { touch("rock", "Rock"); }, &SoundManager::death},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two rows expect the same clip, so without this clearing a silent chest would pass
    // on the coin's sound.
    source.stop();
    source.setClip(nullptr);
    c.contact();
    EXPECT_EQ(source.clip(), sounds.*c.heard);
    EXPECT_TRUE(source.isPlaying());
  }
}

TEST_F(PlayerContacts, CampaignChestsAreRecordedOncePerMap) {
  // The record starts non-empty, so both an added entry and a wiped record would show.
  CloudVariables::campaignRewards.set("11;");
  pc->GotAChestCampaign();
  EXPECT_EQ(CloudVariables::campaignRewards.get(), "11;") << "outside the campaign nothing is recorded";
}

TEST_F(PlayerContacts, CandiesOfAMapArePickedWhenNoLongerActive) {
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b");
  b.setActive(false);
  const std::vector<Handle<GameObject>> candies{Handle<GameObject>(a), Handle<GameObject>(b)};
  // The result keeps the order of the input, and true means picked: a is active and gives false, b
  // is inactive and gives true.
  EXPECT_EQ(pc->CheckCandiesOfMap(candies), (std::vector<bool>{false, true}));
  pc->halloweenCandyGot = 4;
  CloudVariables::Candies.set(1);
  pc->GivePlayerCandy();
  // The 4 candies of the run are added to the 1 already saved, while the vault counts only the 4.
  EXPECT_EQ(CloudVariables::Candies.get(), 5);
  EXPECT_EQ(CloudVariables::CandiesOnVault.get(), 4);
}

}  // namespace
}  // namespace marevo::test
