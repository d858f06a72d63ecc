// A small run scene for the fish: the fish with its body, trigger box, guard, skin and boost,
// the look-at points, labels, and a save record to credit into.
#pragma once

#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "world/player/DontGoThroughThings.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo::test {

// Builds a small scene around one PlayerController and steps it through a headless backend. SetUp
// creates the fish with its parts, fills in the controller's references and runs one frame, so a
// test begins with a started controller but no run in progress. Tests that need the game manager
// or the spawner add them afterwards, and each of those helpers links the new component and runs a
// frame of its own. Controller, manager and spawner are also reachable through static handles,
// which TearDown clears.
class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CloudVariables::registerAll(cloud);
    GameObject& u = engine.createObject("Utils");
    utils = &u.addComponent<UtilsSingleton>();

    fish = &engine.createObject("Player");
    Body& body = fish->addComponent<Body>();
    // Kinematic and without gravity, the fish stays where a test or the controller puts it instead
    // of falling between frames.
    body.setKinematic(true);
    body.setUseGravity(false);
    box = &fish->addComponent<BoxCollider>();
    box->setSize({0.4f, 0.4f, 0.6f});
    box->setIsTrigger(true);
    guard = &fish->addComponent<DontGoThroughThings>();
    skin = &fish->createChild("Skin");
    // The tag sits on the skin child, not on the fish object itself.
    skin->setTag("Player");

    GameObject& boostParent = engine.createObject("BoostParent");
    GameObject& boostFx = boostParent.createChild("Boost");
    boostEffect = &boostFx.addComponent<ParticleEffect>();
    ParticleSettings quiet;
    // The effect does not play by itself, so if it is playing later, something in the test started
    // it.
    quiet.playOnAwake = false;
    boostEffect->setSettings(quiet);

    lookAt = &engine.createObject("LookAt");
    cameraLookAt = &engine.createObject("CameraLookAt");
    tubeCentre = &engine.createObject("CameraTubeCentre");

    pc = &fish->addComponent<PlayerController>();
    // The references are filled in before the first frame below, because that frame runs the
    // controller's start.
    pc->BoostParent = boostParent;
    pc->boost = *boostEffect;
    pc->lookAtObject = *lookAt;
    pc->cameraLookAt = *cameraLookAt;
    pc->camaraLookAtTubeCenter = *tubeCentre;
    pc->ScoreText = engine.createObject("Score").addComponent<Text>();
    pc->CoinText = engine.createObject("Coins").addComponent<Text>();
    GameObject& gems = engine.createObject("Gems");
    // The gem label begins hidden, so a test that finds it active knows that a pickup or the test
    // itself showed it.
    gems.setActive(false);
    pc->GemText = gems.addComponent<Text>();
    pc->coinsGatheredText = engine.createObject("CoinsGathered").addComponent<Text>();
    GameObject& revive = engine.createObject("Revive");
    revive.setActive(false);
    pc->reviveCanvas = revive;
    explosion.createChild("Sparks");
    // The template belongs to the fixture and is not created through the engine; the copy made at
    // death is found in the scene as "Explosion(Clone)".
    pc->explode = Handle<GameObject>(explosion);
    frames(1);  // creation and start
  }
  void TearDown() override {
    // These static handles outlive a single test, while the components they refer to go with this
    // fixture's engine. Clearing them keeps the next test from starting with leftovers.
    PlayerController::playerController.reset();
    GameManager::gameManager.reset();
    ObstacleSpawner::obstacleSpawner.reset();
  }

  // The game manager's side of a run: tube, pause button, stage banner, shield, panels, music.
  GameManager& addGameManager() {
    GameObject& g = engine.createObject("GameManager");
    gm = &g.addComponent<GameManager>();
    gm->pC = *pc;
    gm->tube = engine.createObject("Tube");
    pauseButton = &engine.createObject("Pause").addComponent<Button>();
    gm->pauseButton = *pauseButton;
    gm->stages = engine.createObject("Stages").addComponent<Text>();
    GameObject& shield = engine.createObject("Shield");
    // The shield starts hidden, so a test can tell when it is raised.
    shield.setActive(false);
    gm->shieldObject = shield;
    gm->startingPowerups = engine.createObject("StartingPowerups");
    gm->gameUICanvas = engine.createObject("GameUI");
    skinAnimator = &skin->addComponent<Animator>();
    gm->animator = *skinAnimator;
    music = &engine.createObject("Music").addComponent<AudioSource>();
    // The clip lasts 90 s, so the music does not run out in a test shorter than that.
    music->setClip(AudioClip::silent("play", 90, 8000));
    gm->audioSource = *music;
    // Manager and controller refer to each other, and both links are in place before the frame
    // that starts the manager.
    pc->gM = *gm;
    frames(1);
    return *gm;
  }
  ObstacleSpawner& addSpawner() {
    spawner = &engine.createObject("Spawner").addComponent<ObstacleSpawner>();
    // The link is made before the frame, so the controller already knows the spawner when that
    // frame runs.
    pc->oS = *spawner;
    frames(1);
    return *spawner;
  }

  void frames(int n) { backend.step(n); }
  void seconds(double s) { backend.runFor(s); }
  Vec3 fishAt() const { return fish->transform().position(); }
  // The score is set through its label because the controller takes it from there: with the text
  // "12", a death records 12 as the last score. The text therefore has to stay a plain number.
  void setScore(int score) { pc->ScoreText->setText(std::to_string(score)); }
  // A run in progress with the fish held still along z, so sideways travel is easy to read.
  void startRun(float speed = 0) {
    // The run is switched on directly, without the steps that normally lead up to it. At the
    // default speed of 0 the fish does not advance along z.
    pc->started = true;
    pc->movementSpeed = speed;
  }

  // Members are destroyed in reverse order, so the backend goes before the engine it refers to,
  // and the engine before the save service declared ahead of it.
  CloudSaveService cloud;
  Engine engine;
  HeadlessBackend backend{engine};
  GameObject explosion{"Explosion"};
  // The raw pointers from here on own nothing; the engine owns what they point to.
  UtilsSingleton* utils = nullptr;
  GameObject* fish = nullptr;
  GameObject* skin = nullptr;
  GameObject* lookAt = nullptr;
  GameObject* cameraLookAt = nullptr;
  GameObject* tubeCentre = nullptr;
  BoxCollider* box = nullptr;
  DontGoThroughThings* guard = nullptr;
  ParticleEffect* boostEffect = nullptr;
  PlayerController* pc = nullptr;
  // This and the next three pointers stay null until addGameManager is called, and the spawner
  // below them until addSpawner is.
  GameManager* gm = nullptr;
  Button* pauseButton = nullptr;
  Animator* skinAnimator = nullptr;
  AudioSource* music = nullptr;
  ObstacleSpawner* spawner = nullptr;
};

}  // namespace marevo::test
