#include "app/SceneryAssembly.h"

#include <string>

#include "platform/curves/BezierPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "run/GameManager.h"
#include "world/art/ArtLibrary.h"
#include "world/tiles/InfiniteMoving.h"
#include "world/scenery/BgPlayerPosition.h"
#include "world/scenery/ChangeAnimationSpeed.h"
#include "world/scenery/InfiRotate.h"
#include "world/scenery/InfiniteRotation.h"
#include "world/scenery/MeshUpdater.h"
#include "world/scenery/RotateLoopWithDelay.h"
#include "world/scenery/ScaleAndParenthood.h"
#include "world/scenery/moveTo.h"

namespace marevo {

namespace {

constexpr int kSceneryLayer = 10;  // never ends a run
constexpr int kCruiserSkin = 4;
const Color kBuoyColour{1.0f, 0.3f, 0.25f, 1.0f};

// Crosses the view ahead of the menu from the upper right to the lower left, once, as the scene
// opens: a slow big fish whose strokes are slowed to match.
void cruiser(Scene& s, const ArtLibrary& art) {
  GameObject& pathObject = s.createObject("CruiserPath");
  BezierPath& path = pathObject.addComponent<BezierPath>();
  path.setPoints({{{3.6f, 1.4f, 17}, {1.2f, 0.2f, 1.0f}, {-1.2f, -0.2f, -1.0f}},
                  {{0.2f, 0.6f, 12.5f}, {1.6f, 0.3f, 1.2f}, {-1.6f, -0.3f, -1.2f}},
                  {{-3.8f, -0.8f, 10}, {1.2f, 0.4f, 0.6f}, {-1.2f, -0.4f, -0.6f}}});
  GameObject& fish = s.createObject("Cruiser");
  fish.setLayer(kSceneryLayer);
  fish.transform().setLocalScale(Vec3(1.8f));
  const int skin = art.fishCount() > kCruiserSkin ? kCruiserSkin : 0;
  if (const GameObject* model = art.fish(skin))
    if (const auto* look = model->getComponent<AnimatedMeshRenderer>()) {
      Animation& clips = fish.addComponent<Animation>();
      clips.addClip("swim", 1.0f);
      AnimatedMeshRenderer& r = fish.addComponent<AnimatedMeshRenderer>();
      r.setMesh(look->mesh());
      r.setSharedMaterial(look->sharedMaterial());
      r.setCyclesPerSecond(look->cyclesPerSecond());
      r.setAmplitude(look->amplitude());
      r.setDriver(&clips);
      fish.addComponent<ChangeAnimationSpeed>().desiredSpeed = 0.55f;
    }
  fish.addComponent<moveTo>().path = path;
}

// Kelp on the floor, swaying; each blade's box keeps to the pose it shows.
void kelp(Scene& s, const ArtLibrary& art) {
  const Vec3 spots[] = {{-2.0f, -3.0f, 8}, {1.7f, -3.0f, 10.5f}, {-0.9f, -3.3f, 14}};
  int n = 0;
  for (const Vec3& at : spots) {
    GameObject& blade = s.createObject("Kelp" + std::to_string(++n));
    blade.setLayer(kSceneryLayer);
    blade.transform().setPosition(at);
    blade.transform().setLocalScale(Vec3(0.45f));
    AnimatedMeshRenderer& r = blade.addComponent<AnimatedMeshRenderer>();
    r.setMesh(art.mesh("kelp"));
    r.setSharedMaterial(art.material("Fish"));
    r.setCyclesPerSecond(0.35f + 0.08f * static_cast<float>(n));
    r.setAmplitude(0.6f);
    r.setPhase(0.3f * static_cast<float>(n));
    blade.addComponent<BoxCollider>();
    blade.addComponent<MeshUpdater>();
  }
}

// A rock shown larger than it was modelled, the shells on it kept at their own size: one turns,
// one flips half a turn every 1.5 s.
void shellRock(Scene& s, const ArtLibrary& art) {
  GameObject& rock = s.createObject("ShellRock");
  rock.setLayer(kSceneryLayer);
  rock.transform().setPosition({2.3f, -2.6f, 6.5f});
  MeshRenderer& look = rock.addComponent<MeshRenderer>();
  look.setMesh(ArtLibrary::meshForKind("rock", {{"size", 0.5f}, {"seed", 31}}));
  look.setSharedMaterial(art.material("World"));
  auto shell = [&](const char* name, const Vec3& local, const char* kind) -> GameObject& {
    GameObject& g = rock.createChild(name);
    g.setLayer(kSceneryLayer);
    g.transform().setLocalPosition(local);
    MeshRenderer& r = g.addComponent<MeshRenderer>();
    r.setMesh(ArtLibrary::meshForKind(kind, {{"size", 0.35f}, {"seed", 57}}));
    r.setSharedMaterial(art.material("World"));
    return g;
  };
  InfiRotate& turn = shell("TurningShell", {-0.25f, 0.45f, 0}, "shell").addComponent<InfiRotate>();
  turn.y = true;
  turn.speed = 45;
  shell("FlippingStar", {0.3f, 0.5f, -0.1f}, "starfish").addComponent<RotateLoopWithDelay>();
  rock.addComponent<ScaleAndParenthood>().s = 1.8f;
}

// A starfish spinning on the wall by the menu; the fish that swims into it bursts it.
void spinner(Scene& s, const ArtLibrary& art) {
  GameObject& star = s.createObject("WallStarfish");
  star.setLayer(InfiniteRotation::kSpinnerLayer);
  star.transform().setPosition({-1.9f, -2.35f, 9.5f});
  MeshRenderer& look = star.addComponent<MeshRenderer>();
  look.setMesh(ArtLibrary::meshForKind("starfish", {{"size", 0.45f}, {"seed", 77}}));
  look.setSharedMaterial(art.material("World"));
  star.addComponent<SphereCollider>().setRadius(0.4f);
  InfiniteRotation& spin = star.addComponent<InfiniteRotation>();
  if (const GameObject* burst = art.model("SpinnerBurst")) spin.effect = Handle<GameObject>(const_cast<GameObject*>(burst));
}

void diveBubbles(Scene& s, GameManager& gm, const ArtLibrary& art) {
  const GameObject* model = art.model("DiveBubbles");
  if (!model) return;
  // A copied effect seeds itself from the engine's generator: scenery takes no number from the
  // run's sequence, so the sections a seed lays stay as they were.
  const SeededRandom keep = Random::generator();
  GameObject& bubbles = Engine::current().instantiateInto(*model, s);
  Random::generator() = keep;
  bubbles.setActive(false);  // shown by the run
  bubbles.addComponent<BgPlayerPosition>();
  gm.diveBubbles = bubbles;
}

// Developer mode only: a buoy above the fish's way out; swimming into it reloads the scene, a
// quick fresh start while trying things out.
void reloadBuoy(Scene& s, const ArtLibrary& art) {
  GameObject& buoy = s.createObject("ReloadBuoy");
  buoy.setLayer(InfiniteRotation::kSpinnerLayer);  // met by the fish's bumper alone
  buoy.transform().setPosition({0, 2.4f, 22});
  MeshRenderer& look = buoy.addComponent<MeshRenderer>();
  look.setMesh(ArtLibrary::meshForKind("sphere", {{"radius", 0.35f}}, &kBuoyColour));
  look.setSharedMaterial(art.material("Glow"));
  buoy.addComponent<SphereCollider>().setRadius(0.35f);
  buoy.addComponent<InfiniteMoving>();
}

}  // namespace

void SceneryAssembly::build(Scene& s, GameManager& gm, const ArtLibrary& art) {
  cruiser(s, art);
  kelp(s, art);
  shellRock(s, art);
  spinner(s, art);
  diveBubbles(s, gm, art);
  if (gm.developerMode) reloadBuoy(s, art);
}

}  // namespace marevo
