// The run scene with what the revive and the power-ups need: the local advertisement network
// and the advertising manager, the utilities, a fish with a body, a collider and a TimeBody, the
// revive panel and its countdown, the count-in label, the shield and magnet objects, the
// starting panel, the music, and a spawner with short hand-made sections.
#pragma once

#include <memory>
#include <vector>

#include "RunScene.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Image.h"
#include "run/Countdown.h"
#include "run/ReviveConst.h"
#include "run/ReviveCountdown.h"
#include "run/TimeBody.h"
#include "services/AdsManager.h"
#include "world/collectibles/CoinSpawn.h"
#include "world/spawner/ObstacleSpawner.h"
#include "world/spawner/ObstacleStartEnd.h"

namespace marevo::test {

// Extends the run scene into one where a fish can die, be revived and use power-ups without a real
// device or network. A test calls buildRevive once, then moves the run along with startRunAt, die
// and realSeconds and looks at the scene through the pointers kept here. Those pointers stay null
// until buildRevive has run, and spawner stays null unless it was asked for. Objects made through
// the engine are only pointed to, while the section templates are owned by the fixture.
class ReviveScene : public RunScene {
 protected:
  LocalAdNetwork* ads = nullptr;
  AdsManager* adsManager = nullptr;
  UtilsSingleton* utils = nullptr;
  TimeBody* fishHistory = nullptr;
  GameObject* revivePanel = nullptr;
  ReviveCountdown* countdown = nullptr;
  Text* countdownLabel = nullptr;
  Text* countIn = nullptr;
  GameObject* shield = nullptr;
  GameObject* magnetFx = nullptr;
  GameObject* startingPanel = nullptr;
  AudioSource* music = nullptr;
  ObstacleSpawner* spawner = nullptr;
  // The spawner is handed references to these objects, so they must stay alive while it places
  // sections. Holding them by unique_ptr keeps their addresses fixed when the vector grows.
  std::vector<std::unique_ptr<GameObject>> templates;

  void SetUp() override {
    RunScene::SetUp();
    // The revive state is static and outlives a test, so it is reset on both sides. TearDown also
    // runs after a failed assertion that stopped a test in mid-revive.
    ReviveConst::revive = ReviveConst::kIdle;
    PrefKeys::basicTutorial.set(1);
  }
  void TearDown() override { ReviveConst::revive = ReviveConst::kIdle; }

  void buildRevive(bool withSpawner = false) {
    GameObject& network = engine.createObject("AdNetwork");
    ads = &network.addComponent<LocalAdNetwork>();
    ads->placements = {"video", "rewardedVideo", "rewardedPowerup", "gemsOrCoinsRewards", "doubleRewards"};
    engine.dontDestroyOnLoad(network);
    adsManager = &engine.createObject("AdsManager").addComponent<AdsManager>();
    GameObject& noAds = engine.createObject("NoAds");
    noAds.setActive(false);
    adsManager->offlineAdsPopup = noAds;
    utils = &engine.createObject("Utils").addComponent<UtilsSingleton>();
    // The steps above do without the fish and the game manager; those below attach to pc, gm and
    // gameUI, so they have to follow.
    build();

    GameObject& fish = pc->gameObject();
    Body& body = fish.addComponent<Body>();
    // Kinematic and free of gravity, the body leaves the fish's movement to the scripts, and the
    // trigger collider reports contacts without pushing it.
    body.setKinematic(true);
    body.setUseGravity(false);
    fish.addComponent<BoxCollider>().setIsTrigger(true);
    fishHistory = &fish.addComponent<TimeBody>();

    revivePanel = &engine.createObject("RevivePanel");
    countdown = &revivePanel->addComponent<ReviveCountdown>();
    countdownLabel = &engine.createObject("Time", revivePanel).addComponent<Text>();
    countdown->timeText = *countdownLabel;
    revivePanel->setActive(false);
    pc->reviveCanvas = *revivePanel;

    GameObject& countInObject = engine.createObject("CountIn");
    countIn = &countInObject.addComponent<Text>();
    countInObject.addComponent<Countdown>().countdown = *countIn;
    countInObject.setActive(false);
    gm->countIn = countInObject;

    // A child of the fish, so it moves along with it; hidden until a power-up or a test shows it.
    shield = &engine.createObject("Shield", &fish);
    shield->setActive(false);
    gm->shieldObject = *shield;
    magnetFx = &engine.createObject("Magnet", &fish);
    magnetFx->setActive(false);
    gm->magnetEffect = *magnetFx;
    startingPanel = &engine.createObject("StartingPowerups", gameUI);
    gm->startingPowerups = *startingPanel;
    for (const char* icon : {"MagnetIcon", "ShieldIcon", "HeadStartIcon"}) {
      Image& img = engine.createObject(icon, startingPanel).addComponent<Image>();
      // Dark grey differs clearly from the initialColor set below, so a test can tell that using a
      // power-up restored the icon's colour.
      img.setColor(Color(0.2f, 0.2f, 0.2f));
      (std::string(icon) == "MagnetIcon"   ? gm->magnet
       : std::string(icon) == "ShieldIcon" ? gm->shield
                                           : gm->headStart) = img;
    }
    gm->initialColor = Color(0.9f, 0.5f, 0.1f);

    music = &gm->gameObject().addComponent<AudioSource>();
    gm->audioSource = *music;
    gm->playMusic = AudioClip::silent("play", 120);
    // The utilities and the game manager share one source, so a pause made by either is seen
    // through music.
    utils->gameMusic = *music;

    if (withSpawner) buildSpawner();
    frames(1);
  }

  // Five stages of 30-unit sections with one obstacle each, so there is something to clear.
  void buildSpawner() {
    for (int k = 1; k <= 5; ++k) {
      for (int i = 0; i < 3; ++i) {
        auto root = std::make_unique<GameObject>("s" + std::to_string(k) + "_" + std::to_string(i));
        GameObject& start = root->createChild("Start");
        GameObject& end = root->createChild("End");
        // The end marker gives the section its length of 30, with the obstacle halfway at 15.
        end.transform().setLocalPosition({0, 0, 30});
        GameObject& jelly = root->createChild("Jelly");
        jelly.setTag("obstacleToDestroy");
        jelly.transform().setLocalPosition({2, 2, 15});
        auto& ends = root->addComponent<ObstacleStartEnd>();
        ends.beggining = start;
        ends.ending = end;
        root->addComponent<CoinSpawn>();
        templates.push_back(std::move(root));
      }
    }
    GameObject& point = engine.createObject("PointToSpawn");
    GameObject& g = engine.createObject("ObstacleSpawner");
    // Kept inactive until the spawn point and all the templates are set, so the spawner does not
    // start work on a half-filled setup.
    g.setActive(false);
    spawner = &g.addComponent<ObstacleSpawner>();
    spawner->pointToSpawn = point;
    // The flat list holds three templates per stage: stage 2, i = 1 gives index (2 - 1) * 3 + 1 =
    // 4, which is s2_1.
    for (int k = 1; k <= 5; ++k)
      for (int i = 0; i < 3; ++i) spawner->templates(k).emplace_back(*templates[static_cast<size_t>((k - 1) * 3 + i)]);
    g.setActive(true);
    gm->oS = *spawner;
    pc->oS = *spawner;
  }

  // A rock in the fish's way: touching it is fatal.
  Collider& rock() {
    GameObject& r = engine.createObject("Rock");
    r.setTag("rock");
    // Placed 50 units ahead, out of the fish's reach for now; the contact itself is delivered by
    // die().
    r.transform().setPosition(pc->transform().position() + Vec3(0, 0, 50));
    return r.addComponent<SphereCollider>();
  }

  // A run at the given score: the score label and the score counter agree.
  void startRunAt(int points) {
    gm->loadGame();
    runUntil(engine.gameTimeExact() + 1.5);
    // Counter and label are separate, so both are written, and only after loadGame and 1.5 s of
    // play, when the run is under way.
    score->score = points;
    pc->ScoreText->setText(std::to_string(points));
  }

  // Calls the contact handler directly instead of waiting for a collision. With the shield active
  // the same call costs the shield and not the life.
  void die() { pc->handleContact(rock()); }
  // The real time the headless clock has run.
  double real() const { return engine.realTimeExact(); }
  // Steps frames by the real clock, so it also gets through a freeze, when the time scale is 0 and
  // waiting on game time would not end. The 1e-9 keeps a rounding error in the sum from costing an
  // extra frame.
  void realSeconds(double s) {
    const double until = engine.realTimeExact() + s;
    while (engine.realTimeExact() + 1e-9 < until) frames(1);
  }
};

}  // namespace marevo::test
