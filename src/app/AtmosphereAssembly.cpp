// Every piece the stage looks reach, placed where the camera sees it.
#include "app/AtmosphereAssembly.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/render/Animation.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "run/CurvedWorld.h"
#include "run/GameManager.h"
#include "run/LightningEffectToDirectional.h"
#include "run/StageTable.h"
#include "run/WaterEffect.h"
#include "world/art/ArtLibrary.h"
#include "world/art/MeshBuilder.h"
#include "world/hazards/MoveAtPlayerRate.h"
#include "world/tiles/RunFollower.h"

namespace marevo {

namespace {

constexpr int kCausticFrames = 32;
constexpr float kBlockerHalfSize = 30.0f;

void farPlaneBlocker(Scene& s, GameManager& gm) {
  // The blocker's parent stands still; the blocker itself follows the fish (MoveAtPlayerRate) and
  // slides back to its parent for the campaign's whole-map view.
  GameObject& anchor = s.createObject("FarPlane");
  anchor.transform().setPosition({0, 0, AtmosphereAssembly::kBlockerAhead + 0.86f});
  GameObject& blocker = s.createObject("FarPlaneBlocker", &anchor);
  blocker.transform().setLocalPosition({0, 0, -0.86f});
  MeshBuilder b;
  const Color white = Color::white();
  // Facing the fish (-z), so the camera sees its front.
  const float h = kBlockerHalfSize;
  b.quad(b.vertex({-h, -h, 0}, white), b.vertex({-h, h, 0}, white), b.vertex({h, h, 0}, white),
         b.vertex({h, -h, 0}, white));
  auto& r = blocker.addComponent<MeshRenderer>();
  r.setMesh(b.build("farPlaneBlocker"));
  gm.cameraFarPlaneBlocker = Material::create("Unlit", "FarPlaneBlocker");
  r.setSharedMaterial(gm.cameraFarPlaneBlocker);
  r.setReceiveShadows(false);
  blocker.addComponent<MoveAtPlayerRate>();
  gm.farPlaneBlockerGO = blocker;
}

void caustics(Scene& s, GameObject& fish) {
  // Straight down from above the tube, a little ahead of the fish, riding along with it.
  GameObject& g = s.createObject("WaterCaustics");
  g.transform().setPosition({0, 6, 9});
  g.transform().setEulerAngles({90, 0, 0});
  RunFollower& follow = g.addComponent<RunFollower>();
  follow.target = fish;
  follow.zOffset = 9;
  Projector& p = g.addComponent<Projector>();
  auto m = Material::create("Projector", "Caustics");
  m->setColor(Color{0.75f, 0.95f, 1.0f, 0.22f});
  p.setMaterial(m);
  p.setSize(14);
  p.setAspect(0.5f);
  p.setClipPlanes(0.1f, 14);
  std::vector<std::string> frames;
  for (int n = 0; n < kCausticFrames; ++n) frames.push_back(fmt::format("caust_{:02}", n));
  p.setFrames(frames);
  WaterEffect& w = g.addComponent<WaterEffect>();
  w.frames = std::move(frames);
  w.fps = 30;
  w.projector = p;
}

// The storm is a looping clip on the sun whose events raise the flash and let it fall 0.4 s later.
// It runs on game time, so a paused game holds it.
void lightning(GameManager& gm, const LightningCycle& storm) {
  Light* sun = gm.directionalLight.get();
  if (!sun) return;
  sun->gameObject().addComponent<LightningEffectToDirectional>();
  if (storm.cycle <= 0 || storm.flashes.empty()) return;
  auto& clip = sun->gameObject().addComponent<Animation>();
  clip.addClip("lightning", storm.cycle);
  AnimationState* state = clip.state("lightning");
  auto call = [](void (LightningEffectToDirectional::*step)()) {
    return [step](Animation& a) {
      if (auto* flash = a.getComponent<LightningEffectToDirectional>()) (flash->*step)();
    };
  };
  for (float at : storm.flashes) {
    state->events.push_back({at, call(&LightningEffectToDirectional::IntensityUp)});
    state->events.push_back({at + LightningCycle::kFlashLength / 2, call(&LightningEffectToDirectional::IntensityToDefault)});
  }
}

}  // namespace

void AtmosphereAssembly::build(Scene& s, GameManager& gm, GameObject& fish, const ArtLibrary& art,
                               const LightningCycle& storm) {
  // The tunnel walls are the water the fish swims in: the stage's water colour tints them.
  if (auto tunnel = art.material("Tunnel")) gm.waterMaterial = tunnel;
  farPlaneBlocker(s, gm);
  caustics(s, fish);
  s.createObject("CurvedWorld").addComponent<CurvedWorld>();
  lightning(gm, storm);
}

}  // namespace marevo
