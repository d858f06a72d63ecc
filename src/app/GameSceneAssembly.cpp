// The game scene: what exists, how it is wired, where the interface sits on the canvas.
#include "app/GameSceneAssembly.h"

#include "app/AtmosphereAssembly.h"
#include "app/FlockLabAssembly.h"
#include "app/CampaignScreens.h"
#include "app/EventScreens.h"
#include "app/OnboardingScreens.h"
#include "app/GameContent.h"
#include "app/SceneryAssembly.h"
#include "app/SchoolsAssembly.h"
#include "app/ResultsScreens.h"
#include "app/ServicesScreens.h"
#include "app/StoreScreens.h"
#include "app/TrailerScreens.h"
#include "app/TrailsScreens.h"
#include "app/SocialScreens.h"
#include "app/WheelScreens.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <iterator>

#include "frontend/QuestScreens.h"
#include "frontend/PowerUpScreens.h"
#include "frontend/ReviveScreens.h"
#include "services/AdsScreens.h"
#include "services/AdsManager.h"
#include "progression/DailyRewardQuest.h"
#include "progression/FreeRewardsSocial.h"
#include "progression/WheelOfFortune.h"
#include "frontend/MenuScreens.h"
#include "frontend/OptionsScreen.h"
#include "frontend/SFXSoundVolume.h"
#include "frontend/ScreenFade.h"
#include "frontend/UiBuild.h"
#include "platform/ui/Image.h"
#include "frontend/SoundManager.h"
#include "frontend/WhooshSound.h"
#include "frontend/TutorialScreens.h"
#include "persistence/CloudSaveInitializer.h"
#include "persistence/CloudVariables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/spawner/ObstacleSpawner.h"
#include "frontend/UiBuild.h"
#include "platform/curves/BezierPath.h"
#include "platform/ui/Text.h"
#include "world/cameras/CameraFollow.h"
#include "world/cameras/CameraMovement.h"
#include "world/cameras/CameraMovements.h"
#include "world/cameras/DevCameraSwitch.h"
#include "world/cameras/PlayerLookAt.h"
#include "world/cameras/SmoothCamera.h"
#include "world/paths/PathManager.h"
#include "world/paths/Waypoint.h"
#include "world/scenery/FollowTransform.h"
#include "world/scenery/InfiRotate.h"
#include "world/scenery/InfiniteRotation.h"
#include "world/tiles/RandomRotateMap.h"
#include "world/tiles/RunFollower.h"
#include "world/tiles/SplashPooling.h"
#include "world/tiles/TransparentCloseObstacles.h"
#include "world/tiles/TubeCheck.h"
#include "world/tiles/TunnelTreadmill.h"

namespace marevo {

namespace {

constexpr float kLookAhead = 4;        // the steered look-at point, ahead of the fish
constexpr float kCameraAimAhead = 2;   // where the camera looks, ahead of the fish
constexpr float kCameraBehind = 3.4f;  // the play camera, behind the fish
constexpr float kCameraAbove = 1.0f;
constexpr float kWallRadius = 3.41f;   // the splash ring, just outside the fish's 3.4 limit
constexpr int kWallPanels = 16;
constexpr int kSplashes = 8;

struct Built {
  PlayerController* pc = nullptr;
  GameObject* cameraLookAt = nullptr;
  GameObject* lookAt = nullptr;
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
  // The fish's contact box is a trigger (it swims through what it meets); a solid twin of it swims
  // along on a layer of its own, so scenery the fish bumps (spinners) hears a physical collision.
  GameObject& bumper = s.createObject("Bumper");
  bumper.setLayer(InfiniteRotation::kBumperLayer);
  Body& bumperBody = bumper.addComponent<Body>();
  bumperBody.setKinematic(true);
  bumperBody.setUseGravity(false);
  bumper.addComponent<BoxCollider>().setSize(box.size());
  bumper.addComponent<FollowTransform>().target = fish;
  InfiniteRotation::pairLayers();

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
  // The steered look-at point carries the camera: a quarter of every drag, so the view leans the
  // way the fish goes without leaving the tunnel. The camera looks just ahead of the fish, held
  // around a centre that travels with it, so the fish stays in the picture wherever it swims.
  GameObject& lookAt = aimPoint("LookAt", kLookAhead);
  auto fishPoint = [&s, &fish](const char* name) -> GameObject& {
    GameObject& g = s.createObject(name);
    g.transform().setPosition({0, 0, kCameraAimAhead});
    FollowTransform& f = g.addComponent<FollowTransform>();
    f.target = fish;
    f.offset = {0, 0, kCameraAimAhead};
    return g;
  };
  GameObject& cameraLookAt = fishPoint("CameraLookAt");
  GameObject& tubeCentre = fishPoint("CameraTubeCentre");

  PlayerController& pc = fish.addComponent<PlayerController>();
  pc.BoostParent = boostParent;
  pc.boost = boost;
  pc.lookAtObject = lookAt;
  pc.cameraLookAt = cameraLookAt;
  pc.camaraLookAtTubeCenter = tubeCentre;
  b.cameraLookAt = &cameraLookAt;
  b.lookAt = &lookAt;
  // Wall splashes where the fish's heading grazes the tube (after the controller: it looks once
  // the fish is back inside).
  fish.addComponent<TubeCheck>();
  b.pc = &pc;
  return fish;
}

// The effects of pickups, caught fish, deaths and best scores. The replayed ones ride on the fish
// (they simulate in their own space), so what it picks up bursts where the player is looking.
void buildRunEffects(Scene& s, PlayerController& pc, const ArtLibrary& art) {
  Engine& engine = Engine::current();
  GameObject& fish = pc.gameObject();
  auto onFish = [&](const char* model) -> GameObject* {
    const GameObject* tpl = art.model(model);
    return tpl ? &engine.instantiate(*tpl, &fish) : nullptr;
  };
  if (GameObject* g = onFish("PickupEffect")) pc.effect = *g;
  Handle<GameObject>* glows[] = {&pc.commonEffect, &pc.uncommonEffect, &pc.rareEffect, &pc.epicEffect,
                                 &pc.legendaryEffect};
  const char* rarities[] = {"commonEffect", "uncommonEffect", "rareEffect", "epicEffect", "legendaryEffect"};
  for (int n = 0; n < 5; ++n)
    if (GameObject* g = onFish(rarities[n])) *glows[n] = *g;
  if (GameObject* g = onFish("Confetti")) {
    // In front of the fish and above it, where the camera looks.
    g->transform().setLocalPosition({0, 1.2f, 3.0f});
    g->setActive(false);
    pc.conffeti = *g;
  }
  if (const GameObject* boom = art.model("Explosion")) pc.explode = Handle<GameObject>(const_cast<GameObject*>(boom));
  (void)s;
}

// The shade of a campaign death or map end, over the run's interface and under the results.
void buildFade(Scene& s, PlayerController& pc) {
  GameObject& root = UiBuild::canvas(s.createObject("FadeCanvas"), 21);
  GameObject& shade = UiBuild::fill(root, "Shade", Color{0.02f, 0.04f, 0.1f, 0});
  ScreenFade& fade = root.addComponent<ScreenFade>();
  fade.shade = shade.getComponent<Image>();
  root.setActive(false);
  pc.fade = root;
}

void buildWorld(Scene& s, GameManager& gm, GameObject& lookAt, GameObject& cameraLookAt) {
  GameObject& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  Camera& camera = cam.addComponent<Camera>();
  camera.setFieldOfView(62);
  camera.setClipPlanes(0.1f, 90.0f);
  cam.addComponent<CameraBrain>().setDefaultBlend(0.6f);
  cam.addComponent<TransparentCloseObstacles>();
  gm.mainCamara = camera;
  GameObject& playCam = s.createObject("PlayCam");
  VirtualCamera& vc = playCam.addComponent<VirtualCamera>();
  vc.setFollow(&lookAt);
  vc.setLookAt(&cameraLookAt);
  vc.setFollowOffset({0, kCameraAbove, -(kLookAhead + kCameraBehind)});
  vc.setDamping(0.15f, 0.1f);
  // A new run puts the fish back at the start: the camera cuts there rather than flying back.
  vc.setCutDistance(12);
  vc.setPriority(10);
  gm.playCam = vc;

  GameObject& sun = s.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -30, 0});
  Light& light = sun.addComponent<Light>();
  light.setType(LightType::Directional);
  // The ambient colour already lights the tunnel well; a full-strength sun on top washes out the
  // floor nearest the camera.
  light.setIntensity(0.65f);
  gm.directionalLight = light;
  RenderSettings::setFog(true);
  RenderSettings::setFogStartDistance(12);
  RenderSettings::setFogEndDistance(80);

  gm.tube = s.createObject("Tube");

  GameObject& music = s.createObject("Music");
  AudioSource& source = music.addComponent<AudioSource>();
  source.setLoop(true);
  gm.audioSource = source;
}

// The screens live in the front end; the sound player comes first so the settings can set it.
void buildInterface(Scene& s, GameManager& gm, PlayerController& pc, const GameContent& content) {
  GameObject& sounds = s.createObject("SoundManager");
  sounds.addComponent<AudioSource>().setPlayOnAwake(false);
  sounds.addComponent<SoundManager>().useClips(content.sound);
  // Whooshes past close walls, each from its own player at the effects' volume.
  if (GameObject* fish = gm.player.get()) {
    GameObject& whooshTemplate = s.createObject("WhooshSound");
    whooshTemplate.setActive(false);
    whooshTemplate.addComponent<AudioSource>().setPlayOnAwake(false);
    whooshTemplate.addComponent<SFXSoundVolume>();
    WhooshSound& whoosh = fish->addComponent<WhooshSound>();
    whoosh.whooshSound = whooshTemplate;
    whoosh.version1 = content.sound.clip("whoosh_in");
    whoosh.version2 = content.sound.clip("whoosh_out");
    whoosh.version3 = content.sound.clip("whoosh_pass");
  }
  PauseControls pause;
  MenuScreens::build(s, gm, pc, pause);
  OptionsScreen::build(s, gm, pause);
  TutorialScreens::build(s, gm);
}


// One tile of the tunnel: the rocky wall, and inside it a ring of thin panels named "splashTube"
// that the wall splashes look for. The panels sit on the pass-through layer: they never kill.
Handle<GameObject> buildTunnelTile(Scene& s, const GameContent& content) {
  GameObject& tile = s.createObject("TunnelTile");
  tile.setActive(false);  // a template: the treadmill shows copies
  if (const GameObject* wall = content.art.model("Tunnel")) Engine::current().instantiate(*wall, &tile);
  const float pi = 3.14159265f;
  const float width = 2 * kWallRadius * std::tan(pi / kWallPanels) * 1.05f;
  constexpr float thickness = 0.3f;
  for (int i = 0; i < kWallPanels; ++i) {
    const float a = 2 * pi * static_cast<float>(i) / kWallPanels;
    GameObject& panel = tile.createChild("splashTube");
    panel.setLayer(10);
    const float r = kWallRadius + thickness / 2;
    panel.transform().setLocalPosition({r * std::cos(a), r * std::sin(a), PropMeshes::kTunnelLength / 2});
    panel.transform().setLocalEulerAngles({0, 0, glm::degrees(a) - 90});
    panel.addComponent<BoxCollider>().setSize({width, thickness, PropMeshes::kTunnelLength});
  }
  return Handle<GameObject>(tile);
}

// The pool of wall splashes, kept for the whole application.
void buildSplashes(Scene& s) {
  if (SplashPooling::splashPooling) return;
  // Each effect seeds its own generator from the engine's; the run's sequence (which sections
  // come) stays the same with or without the splashes.
  const SeededRandom runSequence = Random::generator();
  GameObject& poolObject = s.createObject("SplashPooling");
  poolObject.setActive(false);
  SplashPooling& pool = poolObject.addComponent<SplashPooling>();
  ParticleSettings splash;
  splash.looping = false;
  splash.playOnAwake = false;
  splash.duration = 0.3f;
  splash.maxParticles = 24;
  splash.rateOverTime = 0;
  splash.bursts = {{0.0f, 14}};
  splash.lifetime = {0.35f, 0.7f};
  splash.speed = {1.2f, 2.6f};
  splash.size = {0.05f, 0.13f};
  splash.endSizeScale = 0.3f;
  splash.startColor = Color(0.92f, 0.98f, 1.0f, 0.9f);
  splash.endColor = Color(0.8f, 0.95f, 1.0f, 0.0f);
  splash.gravity = {0, 0.6f, 0};
  splash.coneAngle = 55;
  splash.space = SimulationSpace::World;
  for (int i = 0; i < kSplashes; ++i) {
    ParticleEffect& fx = poolObject.createChild("Splash" + std::to_string(i)).addComponent<ParticleEffect>();
    fx.setSettings(splash);
    fx.setSeed(0x5B1A5Bu + static_cast<std::uint64_t>(i));
    pool.splash.emplace_back(fx);
  }
  Random::generator() = runSequence;
  poolObject.setActive(true);
}

// Developer views (developer mode only; the key C steps through them): a fly camera, a rail
// camera with its label, a smooth follow camera, a view from behind a runner that keeps 5 units
// ahead of the fish along a curve down the tunnel, and a view that follows the fish in steps.
void buildDevCameras(Scene& s, GameObject& fish, bool developerMode) {
  DevCameraSwitch& sw = s.createObject("DevCameras").addComponent<DevCameraSwitch>();
  sw.developerMode = developerMode;
  auto view = [&s, &sw](const char* name) -> GameObject& {
    GameObject& g = s.createObject(name);
    g.setActive(false);
    g.addComponent<VirtualCamera>().setPriority(100);
    sw.views.emplace_back(g);
    return g;
  };
  GameObject& fly = view("DevFlyCamera");
  fly.transform().setPosition({0, 1.5f, -6});
  fly.addComponent<CameraMovement>();

  GameObject& rail = view("DevRailCamera");
  CameraMovements& movements = rail.addComponent<CameraMovements>();
  GameObject& labelCanvas = UiBuild::canvas(s.createObject("DevCameraCanvas"), 90);
  Text& label = UiBuild::label(labelCanvas, "RailHelp", {{0.5f, 1}, {0, -50}, {1080, 100}}, "", 32, Color::white(),
                               TextAlignment::UpperCenter);
  UiBuild::localize(label, "dev.railCamera");
  label.gameObject().setActive(false);
  movements.m_Style = label;

  GameObject& smooth = view("DevSmoothCamera");
  SmoothCamera& sc = smooth.addComponent<SmoothCamera>();
  sc.TargetObject = fish;
  sc.smoothedFollow = true;
  sc.followDistance = 6;
  sc.followHeight = 1.5f;

  // The runner's curve: gentle bends down the run axis, its starting shape kept beside it.
  std::vector<BezierPoint> points;
  for (int i = 0; i <= 40; ++i) {
    const float z = static_cast<float>(i) * 40.0f;
    const Vec3 sway{std::sin(static_cast<float>(i) * 1.3f) * 1.2f, std::cos(static_cast<float>(i) * 0.9f) * 0.8f, 0};
    points.push_back({Vec3(sway.x, sway.y, z), {0, 0, -12}, {0, 0, 12}});
  }
  GameObject& curveObject = s.createObject("RunnerCurve");
  curveObject.addComponent<BezierPath>().setPoints(points);
  GameObject& initialObject = s.createObject("RunnerCurveStart");
  initialObject.addComponent<BezierPath>().setPoints(points);
  GameObject& runner = s.createObject("CurveRunner");
  PlayerLookAt& pla = runner.addComponent<PlayerLookAt>();
  pla.path = *curveObject.getComponent<BezierPath>();
  pla.initialPath = *initialObject.getComponent<BezierPath>();
  GameObject& curveView = view("DevCurveCamera");
  VirtualCamera& cv = *curveView.getComponent<VirtualCamera>();
  cv.setFollow(&runner);
  cv.setFollowOffset({0, 2.0f, -9});
  cv.setLookAt(&runner);
  cv.setDamping(0.3f, 0.2f);
  // A view that keeps up with the fish in steps, twice a second, from behind and above.
  GameObject& stepView = view("DevStepCamera");
  stepView.transform().setPosition({0, 2.5f, -7});
  CameraFollow& follow = stepView.addComponent<CameraFollow>();
  follow.player = fish;
  stepView.getComponent<VirtualCamera>()->setLookAt(&fish);
}

// A starfish that crawls the tunnel floor by the menu, along a small waypoint graph.
void buildWaypointWalker(Scene& s, const GameContent& content) {
  const Vec3 spots[] = {{-1.2f, -3.1f, 5}, {0.4f, -3.2f, 7}, {1.5f, -2.9f, 9}, {-0.6f, -3.2f, 10}, {0.9f, -3.0f, 12}};
  std::vector<Waypoint*> nodes;
  GameObject& graph = s.createObject("Waypoints");
  for (size_t i = 0; i < std::size(spots); ++i) {
    GameObject& w = graph.createChild("Waypoint" + std::to_string(i));
    w.setTag("Waypoint");
    w.transform().setPosition(spots[i]);
    nodes.push_back(&w.addComponent<Waypoint>());
  }
  auto link = [&nodes](size_t a, size_t b) {
    nodes[a]->neighbors.emplace_back(*nodes[b]);
    nodes[b]->neighbors.emplace_back(*nodes[a]);
  };
  link(0, 1);
  link(1, 2);
  link(1, 3);
  link(3, 4);
  link(2, 4);
  GameObject& walker = s.createObject("Starfish");
  walker.transform().setPosition(spots[0]);
  walker.setLayer(10);
  MeshRenderer& look = walker.addComponent<MeshRenderer>();
  look.setMesh(ArtLibrary::meshForKind("starfish", {{"size", 0.35f}}));
  look.setSharedMaterial(content.art.material("World"));
  InfiRotate& turn = walker.addComponent<InfiRotate>();
  turn.y = true;
  turn.speed = 40;
  PathManager& pm = walker.addComponent<PathManager>();
  pm.walkSpeed = 0.4f;
  pm.firstWay = nodes[4]->gameObject();
}

// What one step of the build leaves for the next.
struct Assembly {
  Built b;
  GameObject* fish = nullptr;
  GameManager* gm = nullptr;
  ObstacleSpawner* spawner = nullptr;
};

// The run's core: the fish, the managers, the world bend and the spawner with its pools.
void buildCore(Scene& s, Assembly& a, const GameContent& content, bool developerMode) {
  RandomRotateMap::seedTurns();
  Built& b = a.b;
  GameObject& fish = buildFish(s, b);
  a.fish = &fish;

  GameObject& managers = s.createObject("GameManager");
  GameManager& gm = managers.addComponent<GameManager>();
  a.gm = &gm;
  gm.applyStages(content.stages);
  gm.developerMode = developerMode;
  gm.storeListingPage = content.links.storeListing;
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
  // Where the fish idles; the menu shows the tunnel's first section a little way ahead of it.
  spawner.firstSectionAhead = 10;
  content.sections.assign(spawner);
  spawner.art = &content.art;
  spawnerObject.setActive(true);
  gm.oS = spawner;
  b.pc->oS = spawner;
  a.spawner = &spawner;
}

// The world around the fish: cameras, lights, atmosphere, schools, music, trails, the tunnel.
void buildSurroundings(Scene& s, Assembly& a, const GameContent& content) {
  GameManager& gm = *a.gm;
  GameObject& fish = *a.fish;
  buildWorld(s, gm, *a.b.lookAt, *a.b.cameraLookAt);
  AtmosphereAssembly::build(s, gm, fish, content.art, content.stages.lightning);
  buildRunEffects(s, *a.b.pc, content.art);
  gm.fishGenerator = SchoolsAssembly::build(s, content.art);
  gm.menuMusic = content.sound.clip("menu");
  gm.playMusic = content.sound.clip("play");
  gm.stage5Music = content.sound.clip("stage5");
  if (gm.audioSource) {
    gm.audioSource->setClip(gm.menuMusic);
    gm.audioSource->setPlayOnAwake(true);
  }
  for (int n = 0; n < content.art.trailCount(); ++n)
    gm.trailTemplates.emplace_back(const_cast<GameObject*>(content.art.trailModel(n)));
  for (int n = 0; n < content.art.fishCount(); ++n) {
    a.spawner->fishModels.emplace_back(const_cast<GameObject*>(content.art.fish(n)));
    gm.skins.emplace_back(const_cast<GameObject*>(content.art.fish(n)));
  }

  // The tube's centre travels with the fish (the steering limit measures from it); the walls are a
  // treadmill of tiles of their own.
  RunFollower& centre = gm.tube->addComponent<RunFollower>();
  centre.target = fish;
  TunnelTreadmill& tube = s.createObject("TunnelWalls").addComponent<TunnelTreadmill>();
  tube.follow = fish;
  tube.tileTemplate = buildTunnelTile(s, content);
  tube.tileLength = PropMeshes::kTunnelLength;
  buildSplashes(s);
  buildDevCameras(s, fish, gm.developerMode);
  buildWaypointWalker(s, content);
  SceneryAssembly::build(s, gm, content.art);
}

// The screens over the run and the meta-game behind them.
void buildScreens(Scene& s, Assembly& a, const GameContent& content, bool developerMode) {
  GameManager& gm = *a.gm;
  PlayerController& pc = *a.b.pc;
  TrailsScreens::build(s, gm, content);
  QuestScreens::build(s, content.quests, content.cooldowns, gm, pc);
  WheelScreens::build(s, gm, content);
  SocialScreens::build(s, gm, content);
  if (developerMode) TrailerScreens::build(s, gm, content);
  ReviveScreens::build(s, gm, pc);
  PowerUpScreens::build(s, gm, *a.fish, *gm.gameUICanvas, content.art);
  CampaignScreens::build(s, gm, pc, content);
  EventScreens::build(s, gm, pc, content);
  OnboardingScreens::build(s, gm, pc);
  AdsScreens::wireRewardsPopups(s);

  // The quest timer's refill of the advertisement allowances relabels their counters.
  if (DailyRewardQuest* timer = DailyRewardQuest::dailyRewardQuest.get()) {
    AdsManager& ads = AdsManager::Instance();
    for (AdAllowance which :
         {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts, AdAllowance::Coins, AdAllowance::Gems})
      for (const Handle<Text>& label : ads.allowanceLabels(which))
        if (label) timer->allowanceLabels.push_back(label);
  }

  CloudSaveInitializer& cloudSave = s.createObject("CloudSave").addComponent<CloudSaveInitializer>();
  cloudSave.checkIfStillAvailable = WheelOfFortune::wheelOfFortune;
  if (GameObject* menu = gm.menuUICanvas.get())
    if (GameObject* social = menu->find("Social")) cloudSave.freeRewardSocial = Handle<FreeRewardsSocial>(social->getComponent<FreeRewardsSocial>());
  ServicesScreens::build(s, gm, pc);
  // The kept UtilsSingleton started on the loading screen, before these labels existed.
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) utils->PopulateTextFields();
}

}  // namespace

void GameSceneAssembly::build(SceneBuild& build, const GameContent& content, bool developerMode) {
  // One step a frame behind the loading bar; each step leaves its part for the next.
  auto a = std::make_shared<Assembly>();
  const GameContent* c = &content;
  build.step([a, c, developerMode](Scene& s) { buildCore(s, *a, *c, developerMode); });
  build.step([a, c](Scene& s) { buildSurroundings(s, *a, *c); });
  build.step([a, c, developerMode](Scene& s) {
    buildInterface(s, *a->gm, *a->b.pc, *c);
    buildFade(s, *a->b.pc);
    if (developerMode && a->gm->mainCamara) FlockLabAssembly::build(s, c->art, *a->gm->mainCamara);
  });
  build.step([a, c](Scene& s) { ResultsScreens::build(s, *a->gm, *a->b.pc, *c); });
  build.step([a, c](Scene& s) { StoreScreens::build(s, *a->gm, *c); });
  build.step([a, c, developerMode](Scene& s) { buildScreens(s, *a, *c, developerMode); });
}

}  // namespace marevo
