// The game scene: what exists, how it is wired, where the interface sits on the canvas.
#include "app/GameSceneAssembly.h"

#include "app/GameContent.h"
#include "app/ResultsScreens.h"
#include "app/ServicesScreens.h"
#include "app/StoreScreens.h"

#include <algorithm>

#include "frontend/QuestScreens.h"
#include "frontend/PowerUpScreens.h"
#include "frontend/ReviveScreens.h"
#include "services/AdsScreens.h"
#include "services/AdsManager.h"
#include "progression/DailyRewardQuest.h"
#include "frontend/MenuScreens.h"
#include "frontend/OptionsScreen.h"
#include "frontend/SFXSoundVolume.h"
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
  // The ambient colour already lights the tunnel well; a full-strength sun on top washes out the
  // floor nearest the camera.
  light.setIntensity(0.65f);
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

}  // namespace

void GameSceneAssembly::build(Scene& s, const GameContent& content, bool developerMode) {
  Built b;
  GameObject& fish = buildFish(s, b);

  GameObject& managers = s.createObject("GameManager");
  GameManager& gm = managers.addComponent<GameManager>();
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
  buildInterface(s, gm, *b.pc, content);
  ResultsScreens::build(s, gm, *b.pc, content);
  StoreScreens::build(s, gm, content);
  QuestScreens::build(s, content.quests, content.cooldowns, gm, *b.pc);
  ReviveScreens::build(s, gm, *b.pc);
  PowerUpScreens::build(s, gm, fish, *gm.gameUICanvas, content.art);
  AdsScreens::wireRewardsPopups(s);

  // The quest timer's refill of the advertisement allowances relabels their counters.
  if (DailyRewardQuest* timer = DailyRewardQuest::dailyRewardQuest.get()) {
    AdsManager& ads = AdsManager::Instance();
    for (AdAllowance a :
         {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts, AdAllowance::Coins, AdAllowance::Gems})
      for (const Handle<Text>& label : ads.allowanceLabels(a))
        if (label) timer->allowanceLabels.push_back(label);
  }

  s.createObject("CloudSave").addComponent<CloudSaveInitializer>();
  ServicesScreens::build(s, gm, *b.pc);
  // The kept UtilsSingleton started on the loading screen, before these labels existed.
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) utils->PopulateTextFields();
}

}  // namespace marevo
