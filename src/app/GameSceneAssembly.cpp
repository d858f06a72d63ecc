// The game scene: what exists, how it is wired, where the interface sits on the canvas.
#include "app/GameSceneAssembly.h"

#include "app/GameContent.h"
#include "app/StoreScreens.h"

#include <algorithm>

#include "frontend/UiBuild.h"
#include "persistence/CloudSaveInitializer.h"
#include "persistence/CloudVariables.h"
#include "platform/engine/Engine.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/CurveController.h"
#include "run/GameManager.h"
#include "run/PlayTextAnimation.h"
#include "run/Score.h"
#include "world/player/DontGoThroughThings.h"
#include "world/player/PlayerController.h"
#include "world/art/ArtLibrary.h"
#include "world/art/PropMeshes.h"
#include "world/spawner/ObstacleSpawner.h"
#include "world/tiles/RunFollower.h"
#include "world/tiles/TunnelTreadmill.h"

namespace marevo {

namespace {

const Color kInk{0.04f, 0.10f, 0.18f, 0.82f};
const Color kAccent{1.0f, 0.62f, 0.16f};
const Color kGreen{0.18f, 0.78f, 0.48f};
const Color kWhite = Color::white();

struct Built {
  PlayerController* pc = nullptr;
  GameObject* cameraLookAt = nullptr;
};

GameObject& buildFish(Scene& s, Built& b) {
  s.createObject("PlayerParent").setTag("PlayerParent");
  GameObject& fish = s.createObject("Player");
  Body& body = fish.addComponent<Body>();
  body.setKinematic(true);
  body.setUseGravity(false);
  BoxCollider& box = fish.addComponent<BoxCollider>();
  box.setSize({0.4f, 0.4f, 0.6f});
  box.setIsTrigger(true);
  fish.addComponent<DontGoThroughThings>();

  GameObject& boostParent = s.createObject("BoostParent", &fish);
  GameObject& boostFx = boostParent.createChild("Boost");
  ParticleEffect& boost = boostFx.addComponent<ParticleEffect>();
  ParticleSettings quiet;
  quiet.playOnAwake = false;
  boost.setSettings(quiet);

  // Aim points ahead of the fish: they travel with it along the run and keep their own lanes.
  // The tube and look-at limits measure from the tube centre level with the fish.
  auto aimPoint = [&s, &fish](const char* name, float ahead) -> GameObject& {
    GameObject& g = s.createObject(name);
    g.transform().setPosition({0, 0, ahead});
    RunFollower& f = g.addComponent<RunFollower>();
    f.target = fish;
    f.zOffset = ahead;
    return g;
  };
  GameObject& lookAt = aimPoint("LookAt", 4);
  GameObject& cameraLookAt = aimPoint("CameraLookAt", 0);
  GameObject& tubeCentre = aimPoint("CameraTubeCentre", 0);

  PlayerController& pc = fish.addComponent<PlayerController>();
  pc.BoostParent = boostParent;
  pc.boost = boost;
  pc.lookAtObject = lookAt;
  pc.cameraLookAt = cameraLookAt;
  pc.camaraLookAtTubeCenter = tubeCentre;
  b.cameraLookAt = &cameraLookAt;
  GameObject& explosion = s.createObject("Explosion");
  explosion.setActive(false);
  pc.explode = explosion;
  b.pc = &pc;
  return fish;
}

void buildWorld(Scene& s, GameManager& gm, GameObject& fish, GameObject& cameraLookAt) {
  GameObject& cam = s.createObject("Main Camera");
  Camera& camera = cam.addComponent<Camera>();
  camera.setFieldOfView(62);
  camera.setClipPlanes(0.1f, 90.0f);
  cam.addComponent<CameraBrain>().setDefaultBlend(0.6f);
  gm.mainCamara = camera;
  GameObject& playCam = s.createObject("PlayCam");
  VirtualCamera& vc = playCam.addComponent<VirtualCamera>();
  vc.setFollow(&fish);
  vc.setLookAt(&cameraLookAt);
  vc.setFollowOffset({0, 0.9f, -3.4f});
  vc.setDamping(0.15f, 0.1f);
  vc.setPriority(10);
  gm.playCam = vc;

  GameObject& sun = s.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -30, 0});
  Light& light = sun.addComponent<Light>();
  light.setType(LightType::Directional);
  gm.directionalLight = light;
  RenderSettings::setFog(true);
  RenderSettings::setFogStartDistance(12);
  RenderSettings::setFogEndDistance(80);

  gm.waterMaterial = Material::create("World", "Water");
  gm.cameraFarPlaneBlocker = Material::create("Unlit", "FarPlaneBlocker");
  GameObject& blocker = s.createObject("FarPlaneBlocker");
  gm.farPlaneBlockerGO = blocker;
  gm.tube = s.createObject("Tube");

  GameObject& music = s.createObject("Music");
  AudioSource& source = music.addComponent<AudioSource>();
  source.setLoop(true);
  gm.audioSource = source;
}

void buildInterface(Scene& s, GameManager& gm, PlayerController& pc) {
  GameManager* g = &gm;

  // Terms gate.
  GameObject& terms = UiBuild::canvas(s.createObject("TermsCanvas"), 30);
  UiBuild::fill(terms, "Shade", Color(0.02f, 0.06f, 0.12f, 0.92f));
  GameObject& card = UiBuild::panel(terms, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 900}}, kInk);
  UiBuild::label(card, "Title", {{0.5f, 1}, {0, -110}, {800, 110}}, "Welcome to Marevo", 72, kWhite,
                 TextAlignment::MiddleCenter);
  UiBuild::label(card, "Body", {{0.5f, 0.5f}, {0, 40}, {780, 420}},
                 "Before you dive in, please read and accept our terms of service and privacy policy.", 44, kWhite,
                 TextAlignment::MiddleCenter);
  GameObject* termsPtr = &terms;
  UiBuild::button(card, "Accept", {{0.5f, 0}, {0, 150}, {560, 150}}, "Accept", kGreen, [g, termsPtr] {
    termsPtr->setActive(false);
    g->SetTermsOfServicePrivacy();
  });
  terms.setActive(false);
  gm.privacyPolicyTermsOfService = terms;

  // Main menu.
  GameObject& menu = UiBuild::canvas(s.createObject("MenuCanvas"), 10);
  UiBuild::label(menu, "Title", {{0.5f, 1}, {0, -300}, {1000, 200}}, "MAREVO", 150, kWhite, TextAlignment::MiddleCenter);
  UiBuild::label(menu, "BestScoreLabel", {{0.5f, 1}, {0, -450}, {800, 80}}, "Best score", 48, kWhite,
                 TextAlignment::MiddleCenter);
  Text& bestScore = UiBuild::label(menu, "BestScore", {{0.5f, 1}, {0, -530}, {800, 100}}, "0", 80, kAccent,
                                   TextAlignment::MiddleCenter);
  GameObject& coins = UiBuild::panel(menu, "Coins", {{0, 1}, {210, -90}, {340, 100}}, kInk);
  UiBuild::icon(coins, "Icon", {{0, 0.5f}, {50, 0}, {70, 70}}, "coin");
  Text& coinsValue =
      UiBuild::label(coins, "Value", {{0.5f, 0.5f}, {30, 0}, {220, 90}}, "0", 54, kWhite, TextAlignment::MiddleCenter);
  GameObject& gems = UiBuild::panel(menu, "Gems", {{1, 1}, {-210, -90}, {340, 100}}, kInk);
  UiBuild::icon(gems, "Icon", {{0, 0.5f}, {50, 0}, {70, 70}}, "gem");
  Text& gemsValue =
      UiBuild::label(gems, "Value", {{0.5f, 0.5f}, {30, 0}, {220, 90}}, "0", 54, kWhite, TextAlignment::MiddleCenter);
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) {
    utils->coinsText = coinsValue;
    utils->gemsText = gemsValue;
    utils->menuBestScore = bestScore;
  }
  UiBuild::button(menu, "Play", {{0.5f, 0}, {0, 420}, {620, 200}}, "PLAY", kAccent, [g] { g->loadGame(); });
  gm.menuUICanvas = menu;
  gm.parentCanvas = menu;

  // The run's HUD.
  GameObject& hud = UiBuild::canvas(s.createObject("GameCanvas"), 20);
  Text& score = UiBuild::label(hud, "Score", {{0.5f, 1}, {0, -150}, {700, 160}}, "0", 120, kWhite,
                               TextAlignment::MiddleCenter);
  pc.ScoreText = score;
  GameObject& coinBox = UiBuild::panel(hud, "Coins", {{0, 1}, {190, -80}, {300, 90}}, kInk);
  UiBuild::icon(coinBox, "Icon", {{0, 0.5f}, {45, 0}, {60, 60}}, "coin");
  pc.CoinText = UiBuild::label(coinBox, "Value", {{0.5f, 0.5f}, {25, 0}, {200, 80}}, "0", 50, kWhite,
                               TextAlignment::MiddleCenter);
  pc.coinsGatheredText = pc.CoinText;
  GameObject& gemBox = UiBuild::panel(hud, "Gems", {{0, 1}, {190, -180}, {300, 90}}, kInk);
  UiBuild::icon(gemBox, "Icon", {{0, 0.5f}, {45, 0}, {60, 60}}, "gem");
  pc.GemText = UiBuild::label(gemBox, "Value", {{0.5f, 0.5f}, {25, 0}, {200, 80}}, "0", 50, kWhite,
                              TextAlignment::MiddleCenter);
  gemBox.setActive(false);

  GameObject& scoreObject = hud.createChild("ScoreIndicators");
  RectTransform::ensure(scoreObject).stretch();
  Score& sc = scoreObject.addComponent<Score>();
  sc.gM = gm;
  sc.ScoreText = score;
  sc.slider = UiBuild::bar(scoreObject, "StageBar", {{0.5f, 1}, {0, -270}, {640, 26}}, kInk, kAccent);
  sc.slider->setMaxValue(100);
  sc.leftStage = UiBuild::label(scoreObject, "LeftStage", {{0.5f, 1}, {-360, -270}, {70, 70}}, "1", 44, kWhite,
                                TextAlignment::MiddleCenter);
  sc.rightStage = UiBuild::label(scoreObject, "RightStage", {{0.5f, 1}, {360, -270}, {70, 70}}, "2", 44, kWhite,
                                 TextAlignment::MiddleCenter);
  Slider& best = UiBuild::bar(scoreObject, "BestMarker", {{0.5f, 1}, {0, -305}, {640, 10}}, Color::clear(),
                              Color(1, 1, 1, 0.35f));
  best.setMaxValue(100);
  sc.highScoreSlider = best;
  sc.highScore = UiBuild::label(scoreObject, "BestLabel", {{0.5f, 1}, {0, -340}, {300, 50}}, "", 34, kWhite,
                                TextAlignment::MiddleCenter);
  Text& newBest = UiBuild::label(scoreObject, "NewBest", {{0.5f, 1}, {0, -420}, {800, 90}}, "New best!", 64, kAccent,
                                 TextAlignment::MiddleCenter);
  newBest.gameObject().setActive(false);
  sc.newHighScore = newBest;
  sc.stage5Loop = scoreObject.createChild("Stage5Loop");
  gm.score = scoreObject;
  gm.scoreIndicators = scoreObject;

  Text& banner = UiBuild::label(hud, "Stages", {{0.5f, 0.5f}, {0, 300}, {900, 150}}, "Stage 1", 96, kWhite,
                                TextAlignment::MiddleCenter);
  banner.gameObject().addComponent<PlayTextAnimation>();
  gm.stages = banner;
  gm.gameOverStage = UiBuild::label(hud, "GameOverStage", {{0.5f, 0.5f}, {0, 0}, {10, 10}}, "Stage 1", 10,
                                    Color::clear(), TextAlignment::MiddleCenter);
  Text& swim = UiBuild::label(hud, "PlayLabel", {{0.5f, 0.5f}, {0, 120}, {700, 120}}, "Swim!", 90, kWhite,
                              TextAlignment::MiddleCenter);
  swim.gameObject().addComponent<PlayTextAnimation>();
  gm.Play = swim;

  // Pause button and pause menu.
  GameObject& pauseMenu = UiBuild::canvas(s.createObject("PauseCanvas"), 25);
  UiBuild::fill(pauseMenu, "Shade", Color(0.02f, 0.06f, 0.12f, 0.75f));
  UiBuild::label(pauseMenu, "Title", {{0.5f, 0.5f}, {0, 420}, {800, 140}}, "Paused", 110, kWhite,
                 TextAlignment::MiddleCenter);
  GameObject* pauseMenuPtr = &pauseMenu;
  UiBuild::button(pauseMenu, "Resume", {{0.5f, 0.5f}, {0, 100}, {560, 160}}, "Resume", kGreen, [g, pauseMenuPtr] {
    pauseMenuPtr->setActive(false);
    g->continueTime();
  });
  UiBuild::button(pauseMenu, "Menu", {{0.5f, 0.5f}, {0, -120}, {560, 160}}, "Main menu", kInk, [g, pauseMenuPtr] {
    pauseMenuPtr->setActive(false);
    g->mainMenu(false);
  });
  pauseMenu.setActive(false);
  Button& pause = UiBuild::button(hud, "Pause", {{1, 1}, {-110, -100}, {130, 130}}, "", kInk, [g, pauseMenuPtr] {
    g->pauseTime();
    pauseMenuPtr->setActive(true);
  });
  UiBuild::icon(pause.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, "pause");
  gm.pauseButton = pause;
  // The first-run steering hint: the run waits until the player has seen it.
  GameObject& hint = UiBuild::canvas(s.createObject("BasicTutorialCanvas"), 28);
  UiBuild::fill(hint, "Shade", Color(0.02f, 0.06f, 0.12f, 0.55f));
  UiBuild::label(hint, "Hint", {{0.5f, 0.5f}, {0, 260}, {940, 300}}, "Drag anywhere to steer the fish", 70, kWhite,
                 TextAlignment::MiddleCenter);
  UiBuild::icon(hint, "Hand", {{0.5f, 0.5f}, {0, -40}, {160, 160}}, "play");
  UiBuild::button(hint, "GotIt", {{0.5f, 0.5f}, {0, -330}, {520, 150}}, "Got it", kGreen,
                  [g] { g->BasicTutorialDone(); });
  hint.setActive(false);
  gm.basicTutorial = hint;

  hud.setActive(false);
  gm.gameUICanvas = hud;
}

}  // namespace

void GameSceneAssembly::build(Scene& s, const GameContent& content, bool developerMode) {
  Built b;
  GameObject& fish = buildFish(s, b);

  GameObject& managers = s.createObject("GameManager");
  GameManager& gm = managers.addComponent<GameManager>();
  gm.applyStages(content.stages);
  gm.developerMode = developerMode;
  gm.player = fish;
  gm.pC = *b.pc;
  b.pc->gM = gm;
  b.pc->developerHost = developerMode;
  // The marker template belongs to the section library, which outlives the scene.
  if (const GameObject* marker = content.sections.marker("maxScoreIndicator"))
    gm.maxScoreIndicator = Handle<GameObject>(const_cast<GameObject*>(marker));

  CurveController& curve = s.createObject("CurveController").addComponent<CurveController>();
  curve.CurveOrigin = fish;  // the world bends away from the fish, flat for a few units first
  curve.falloff = 6;
  curve.timeToSwitch = 4;
  gm.cC = curve;

  GameObject& spawnerObject = s.createObject("ObstacleSpawner");
  spawnerObject.setActive(false);  // the pools fill at creation, once the templates are in
  ObstacleSpawner& spawner = spawnerObject.addComponent<ObstacleSpawner>();
  spawner.pointToSpawn = s.createObject("PointToSpawn");
  content.sections.assign(spawner);
  spawnerObject.setActive(true);
  gm.oS = spawner;
  b.pc->oS = spawner;

  buildWorld(s, gm, fish, *b.cameraLookAt);
  gm.menuMusic = content.sound.clip("menu");
  gm.playMusic = content.sound.clip("play");
  gm.stage5Music = content.sound.clip("stage5");
  if (gm.audioSource) {
    gm.audioSource->setClip(gm.menuMusic);
    gm.audioSource->setPlayOnAwake(true);
  }
  for (int n = 0; n < content.art.trailCount(); ++n)
    gm.trailTemplates.emplace_back(const_cast<GameObject*>(content.art.trailModel(n)));
  for (int n = 0; n < content.art.fishCount(); ++n)
    spawner.fishModels.emplace_back(const_cast<GameObject*>(content.art.fish(n)));

  // The tube's centre travels with the fish (the steering limit measures from it); the walls are a
  // treadmill of tiles of their own.
  RunFollower& centre = gm.tube->addComponent<RunFollower>();
  centre.target = fish;
  TunnelTreadmill& tube = s.createObject("TunnelWalls").addComponent<TunnelTreadmill>();
  tube.follow = fish;
  if (const GameObject* tile = content.art.model("Tunnel")) tube.tileTemplate = Handle<GameObject>(const_cast<GameObject*>(tile));
  tube.tileLength = PropMeshes::kTunnelLength;
  buildInterface(s, gm, *b.pc);
  StoreScreens::build(s, gm, content);

  s.createObject("CloudSave").addComponent<CloudSaveInitializer>();
}

}  // namespace marevo
