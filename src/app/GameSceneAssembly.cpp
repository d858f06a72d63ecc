// The game scene: what exists, how it is wired, where the interface sits on the canvas.
#include "app/GameSceneAssembly.h"

#include "app/AtmosphereAssembly.h"
#include "app/FlockLabAssembly.h"
#include "app/CampaignScreens.h"
#include "app/GameContent.h"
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
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/spawner/ObstacleSpawner.h"
#include "world/tiles/RunFollower.h"
#include "world/tiles/TunnelTreadmill.h"

namespace marevo {

namespace {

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

// What one step of the build leaves for the next.
struct Assembly {
  Built b;
  GameObject* fish = nullptr;
  GameManager* gm = nullptr;
  ObstacleSpawner* spawner = nullptr;
};

// The run's core: the fish, the managers, the world bend and the spawner with its pools.
void buildCore(Scene& s, Assembly& a, const GameContent& content, bool developerMode) {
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
  content.sections.assign(spawner);
  spawnerObject.setActive(true);
  gm.oS = spawner;
  b.pc->oS = spawner;
  a.spawner = &spawner;
}

// The world around the fish: cameras, lights, atmosphere, schools, music, trails, the tunnel.
void buildSurroundings(Scene& s, Assembly& a, const GameContent& content) {
  GameManager& gm = *a.gm;
  GameObject& fish = *a.fish;
  buildWorld(s, gm, fish, *a.b.cameraLookAt);
  AtmosphereAssembly::build(s, gm, fish, content.art);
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
  if (const GameObject* tile = content.art.model("Tunnel")) tube.tileTemplate = Handle<GameObject>(const_cast<GameObject*>(tile));
  tube.tileLength = PropMeshes::kTunnelLength;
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
