// Builds and keeps the generated art; the kind factory maps content's mesh kinds to the builders.
#include "world/art/ArtLibrary.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/engine/Random.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailEffect.h"
#include "store/TrailExtraPiece.h"
#include "world/art/CreatureMeshes.h"
#include "world/art/EffectModels.h"
#include "world/art/FishBuilder.h"
#include "world/art/PropMeshes.h"
#include "world/art/SchoolFishMeshes.h"
#include "world/content/ProceduralMesh.h"
#include "world/flocks/SchoolDetail.h"

namespace marevo {

namespace {
using B = MeshBuilder;
using Params = std::map<std::string, float>;

// Builds meshes, materials and template objects in code and hands them out by name, index or kind.
// build makes the materials and named meshes first, since the models, fish, trails and schools
// look them up while being put together. Content takes another path: dress walks a scene tree,
// meshFor turns a ProceduralMesh into a cached shape through meshForKind, and materialForKind
// names the material to go with it. Lookups by name or index that miss log a warning and return
// null, while an unknown kind becomes a box. The shape cache and the low-detail fish are filled on
// demand, after build.
float param(const Params& p, const char* name, float fallback) {
  auto it = p.find(name);
  // NaN compares false with both bounds, so the clamps that use this value would not catch it; it
  // falls back here like a missing entry.
  if (it == p.end() || !std::isfinite(it->second)) return fallback;
  return it->second;
}
// The fraction is dropped, so seeds 3 and 3.7 build the same shape.
int seedOf(const Params& p) { return static_cast<int>(param(p, "seed", 0)); }
// Sizes are clamped to what still makes a sane model.
float sizeOf(const Params& p, const char* name, float fallback) {
  // A size of 0 or -2 becomes 0.01, and 500 becomes 100.
  return std::clamp(param(p, name, fallback), 0.01f, 100.0f);
}

using KindBuilder = std::function<MeshBuilder(const Params&, const Color*)>;

// Built once, on the first call. The order here is the order kinds() reports, and meshForKind
// scans it from the top, so the first entry of a name wins. A lambda that leaves its colour
// parameter unnamed ignores the content's colour, and meshForKind tints the result instead.
const std::vector<std::pair<std::string, KindBuilder>>& kindTable() {
  static const std::vector<std::pair<std::string, KindBuilder>> table = {
      {"box",
       [](const Params& p, const Color* c) {
         B b;
         // size stands in for each side that is not given: size 2 with y 0.5 makes a box 2 by 0.5
         // by 2, passed on as the halves 1, 0.25 and 1.
         const float s = sizeOf(p, "size", 1.0f);
         b.box({0, 0, 0}, Vec3{sizeOf(p, "x", s), sizeOf(p, "y", s), sizeOf(p, "z", s)} * 0.5f,
               c ? *c : B::rgb(0x8a7a6a));
         return b;
       }},
      {"sphere",
       [](const Params& p, const Color* c) {
         B b;
         b.ellipsoid({0, 0, 0}, Vec3{sizeOf(p, "radius", 0.5f)}, 10, 7, c ? *c : B::rgb(0xc0c0c0));
         return b;
       }},
      {"cylinder",
       [](const Params& p, const Color* c) {
         B b;
         B::Ring lo, hi;
         // Both rings lie flat, and the cross product of their axes, (1,0,0) x (0,0,-1), is
         // (0,1,0), the way the tube runs from lo up to hi.
         lo.x = hi.x = {1, 0, 0};
         lo.y = hi.y = {0, 0, -1};
         lo.rx = lo.ry = hi.rx = hi.ry = sizeOf(p, "radius", 0.5f);
         hi.center = {0, sizeOf(p, "height", 1.0f), 0};
         lo.color = hi.color = c ? *c : B::rgb(0x8a8a8a);
         b.tube({lo, hi}, 10, true, true, 0);
         return b;
       }},
      {"rock", [](const Params& p, const Color*) { return PropMeshes::rock(seedOf(p), sizeOf(p, "size", 1.0f)); }},
      {"boulder",
       [](const Params& p, const Color*) { return PropMeshes::rock(seedOf(p), sizeOf(p, "size", 2.0f), true); }},
      {"pillar",
       [](const Params& p, const Color*) { return PropMeshes::pillar(seedOf(p), sizeOf(p, "height", 4.0f)); }},
      {"arch", [](const Params& p, const Color*) { return PropMeshes::arch(seedOf(p), sizeOf(p, "radius", 3.0f)); }},
      {"coral",
       [](const Params& p, const Color* c) { return PropMeshes::coral(seedOf(p), sizeOf(p, "size", 1.0f), c); }},
      {"kelp",
       [](const Params& p, const Color* c) { return PropMeshes::seaweed(seedOf(p), sizeOf(p, "height", 3.0f), 2, c); }},
      {"seaweed",
       [](const Params& p, const Color* c) {
         // The count loses its fraction and is then held to 1 to 8, so 0.5 gives one and 20 gives
         // eight.
         return PropMeshes::seaweed(seedOf(p), sizeOf(p, "height", 1.2f),
                                    std::clamp(static_cast<int>(param(p, "count", 3)), 1, 8), c);
       }},
      {"shell", [](const Params& p,
                   const Color* c) { return PropMeshes::shell(sizeOf(p, "size", 0.5f), c ? *c : B::rgb(0xf0c8b0)); }},
      {"coin", [](const Params& p, const Color*) { return PropMeshes::coin(sizeOf(p, "radius", 0.4f)); }},
      {"chest",
       [](const Params&, const Color*) {
         B b = PropMeshes::chestBase();
         // The same offset places the Lid child of the Chest model in buildModels; change both
         // together or the two chests close differently.
         b.append(PropMeshes::chestLid(), glm::translate(Mat4(1.0f), Vec3{0, 0.5f, -0.35f}));
         return b;
       }},
      {"gem", [](const Params& p,
                 const Color* c) { return PropMeshes::gem(sizeOf(p, "size", 0.6f), c ? *c : B::rgb(0x3affb0)); }},
      {"candy", [](const Params& p,
                   const Color* c) { return PropMeshes::candy(sizeOf(p, "size", 0.3f), c ? *c : B::rgb(0xff7a1a)); }},
      {"pumpkin",
       [](const Params& p, const Color* c) {
         return PropMeshes::pumpkin(sizeOf(p, "size", 0.6f), c ? *c : B::rgb(0xff7a1a));
       }},
      {"carvedPumpkin",
       [](const Params& p, const Color* c) {
         return PropMeshes::carvedPumpkin(sizeOf(p, "size", 0.6f), c ? *c : B::rgb(0xff7a1a));
       }},
      {"candle", [](const Params& p, const Color*) { return PropMeshes::candle(sizeOf(p, "size", 0.5f)); }},
      {"cobweb", [](const Params& p, const Color*) { return PropMeshes::cobweb(sizeOf(p, "size", 1.2f)); }},
      {"shark", [](const Params&, const Color*) { return CreatureMeshes::shark(); }},
      {"octopus", [](const Params&, const Color*) { return CreatureMeshes::octopus(); }},
      {"ink", [](const Params& p, const Color*) { return CreatureMeshes::inkCloud(seedOf(p)); }},
      {"pufferfish", [](const Params&, const Color*) { return CreatureMeshes::pufferfish(); }},
      {"urchin",
       [](const Params& p, const Color*) { return PropMeshes::urchin(seedOf(p), sizeOf(p, "radius", 0.35f)); }},
      {"penguin", [](const Params&, const Color*) { return CreatureMeshes::penguin(); }},
      {"bubbles",
       [](const Params& p, const Color*) {
         return PropMeshes::bubbleCluster(seedOf(p), std::clamp(static_cast<int>(param(p, "count", 5)), 1, 12));
       }},
      {"current", [](const Params& p, const Color*) { return PropMeshes::current(sizeOf(p, "length", 6.0f)); }},
      {"marker", [](const Params& p, const Color*) { return PropMeshes::marker(sizeOf(p, "radius", 3.2f)); }},
      {"ring",
       [](const Params& p, const Color* c) {
         return PropMeshes::ring(sizeOf(p, "radius", 1.0f), sizeOf(p, "thickness", 0.08f), 16, 4,
                                 c ? *c : B::rgb(0xffd24a));
       }},
      {"starfish",
       [](const Params& p, const Color* c) {
         return PropMeshes::starfish(sizeOf(p, "size", 0.5f), c ? *c : B::rgb(0xff7a4a));
       }},
      {"anchor", [](const Params& p, const Color*) { return PropMeshes::anchor(sizeOf(p, "size", 1.5f)); }},
      {"wreck", [](const Params& p, const Color*) { return PropMeshes::wreck(seedOf(p), sizeOf(p, "size", 3.0f)); }},
      {"jellyfish", [](const Params&, const Color* c) { return CreatureMeshes::jellyfish(c ? *c : B::rgb(0xff9af0)); }},
      {"net", [](const Params& p, const Color*) { return PropMeshes::net(sizeOf(p, "size", 2.4f)); }},
      {"mine", [](const Params& p, const Color*) { return PropMeshes::mine(sizeOf(p, "radius", 0.45f)); }},
      {"tunnel", [](const Params& p, const Color*) { return PropMeshes::tunnel(seedOf(p)); }},
  };
  return table;
}

// A vertex colour tint for kinds whose builders take none: the given colour multiplies them.
void tint(B& b, const Color& c) {
  for (int i = 0; i < b.vertexCount(); ++i) {
    Color& v = b.color(i);
    v = {v.r * c.r, v.g * c.g, v.b * c.b, v.a * c.a};
  }
  // A face may carry a colour of its own beside those of its vertices. It has to be multiplied as
  // well, or the face would keep its old look; an unset one stays unset.
  for (int f = 0; f < b.triangleCount(); ++f)
    if (auto& fc = b.face(f).color) fc = Color{fc->r * c.r, fc->g * c.g, fc->b * c.b, fc->a * c.a};
}

// Must name the same kinds whose lambdas in kindTable use their colour. A colour-using kind left
// out here would be coloured twice, and one listed here that ignores its colour would not be
// coloured at all.
bool takesColour(std::string_view kind) {
  for (std::string_view k : {"box", "sphere", "cylinder", "coral", "kelp", "seaweed", "shell", "gem", "ring",
                             "starfish", "jellyfish", "candy", "pumpkin", "carvedPumpkin"})
    if (k == kind) return true;
  return false;
}

std::shared_ptr<Material> makeMaterial(const char* shader, const char* name, const Color& color, float emission) {
  auto m = Material::create(shader, name);
  m->setColor(color);
  // The water tint is the stage's to set; until then it tints nothing (alpha 0).
  m->setColor("_RefrColor", Color{0.2f, 0.55f, 0.75f, 0.0f});
  m->setFloat("_EmissionMultiplayer", emission);
  return m;
}
}  // namespace

// Taken from the table itself, so a new kind appears here without a second list to keep. The
// vector is static, so the reference stays good after the call.
const std::vector<std::string>& ArtLibrary::kinds() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, _] : kindTable()) n.push_back(k);
    return n;
  }();
  return names;
}

// Each name returned here must be one that buildMaterials fills in, because dress passes it
// straight to material. A kind not named falls through to World.
std::string_view ArtLibrary::materialForKind(std::string_view kind) {
  if (kind == "coin" || kind == "gem" || kind == "marker" || kind == "ring" || kind == "candy") return "Glow";
  if (kind == "bubbles" || kind == "current" || kind == "jellyfish" || kind == "ink") return "Clear";
  if (kind == "shark" || kind == "pufferfish" || kind == "penguin" || kind == "kelp" || kind == "seaweed")
    return "Fish";
  return "World";
}

// Builds a new mesh on every call; meshFor is the way in that shares them.
std::shared_ptr<Mesh> ArtLibrary::meshForKind(std::string_view kind, const Params& params, const Color* color) {
  for (const auto& [name, make] : kindTable()) {
    if (name != kind) continue;
    B b = make(params, color);
    // A builder that already used the colour must not be tinted, or the colour would be multiplied
    // by itself: 0.5 would come out as 0.25.
    if (color && !takesColour(kind)) tint(b, *color);
    return b.build(std::string(kind));
  }
  // A misspelled kind does not stop the game: the magenta box marks the place and the log names
  // the kind.
  spdlog::warn("[art] unknown mesh kind \"{}\"; drawing a box instead (kinds: box, rock, coin, gem, coral, ...)", kind);
  B b;
  b.box({0, 0, 0}, Vec3{0.5f}, Color{1, 0, 1, 1});
  return b.build("box");
}

std::shared_ptr<Mesh> ArtLibrary::meshForKind(const ProceduralMesh& d) {
  // A null colour makes the builders use their own default, so hasColor decides here and not the
  // value in color.
  return meshForKind(d.kind, d.params, d.hasColor ? &d.color : nullptr);
}

namespace {
// Scenery asks for a shape of its own for nearly every rock and shell; a few variants per look
// read the same at speed, keep memory down and let equal meshes draw as one batch.
constexpr int kSeedVariants = 6;
constexpr float kSizeStep = 0.1f;

// Rounds the parameters so that near-equal requests fall on one cache key. Seeds end up from 0 to
// 5: 13 becomes 1, and -8 becomes 2.
Params shareableParams(const Params& params) {
  Params out = params;
  if (auto it = out.find("seed"); it != out.end())
    it->second = static_cast<float>(static_cast<int>(std::abs(it->second)) % kSeedVariants);
  // Only these two are rounded. Height, length, thickness and count keep their exact values, so
  // each different one still makes its own mesh.
  for (const char* name : {"size", "radius"}) {
    // Sizes go to the nearest tenth, 1.23 to 1.2 and 1.27 to 1.3. Those of 0.1 or less are left
    // alone, because 0.04 would round to 0.
    if (auto it = out.find(name); it != out.end() && it->second > kSizeStep)
      it->second = std::round(it->second / kSizeStep) * kSizeStep;
  }
  return out;
}
}  // namespace

std::shared_ptr<const Mesh> ArtLibrary::meshFor(const ProceduralMesh& d) const {
  const Params params = shareableParams(d.params);
  // The key spells out whatever changes the shape: kind, parameters and colour. The parameters sit
  // in an ordered map, so the order in which content lists them does not matter. Rocks of size
  // 1.18 and 1.23 with seeds 1 and 13 share one entry.
  std::string key = d.kind;
  for (const auto& [k, v] : params) key += fmt::format("|{}={}", k, v);
  if (d.hasColor) key += fmt::format("|#{},{},{},{}", d.color.r, d.color.g, d.color.b, d.color.a);
  auto it = kindCache_.find(key);
  if (it != kindCache_.end()) return it->second;
  // Built from the rounded parameters and not from d.params, so the cached mesh depends on its key
  // alone and not on which object asked first.
  std::shared_ptr<const Mesh> m = meshForKind(d.kind, params, d.hasColor ? &d.color : nullptr);
  kindCache_.emplace(std::move(key), m);
  return m;
}

int ArtLibrary::dropUnusedShapes() const {
  // A use count of 1 means the cache holds the last reference, so no renderer loses its mesh. A
  // shape dropped here is built again when meshFor is next asked for it. The result is the number
  // dropped.
  return static_cast<int>(std::erase_if(kindCache_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

int ArtLibrary::dress(GameObject& root) const {
  int added = 0;
  // An object that already has a renderer keeps it, but its children are still visited below.
  if (const ProceduralMesh* d = root.getComponent<ProceduralMesh>(); d && !root.getComponent<Renderer>()) {
    auto& r = root.addComponent<MeshRenderer>();
    r.setMesh(meshFor(*d));
    r.setSharedMaterial(material(materialForKind(d->kind)));
    ++added;
  }
  // The sum covers the whole subtree, so the first caller gets the number of renderers added under
  // root.
  for (const auto& child : root.children()) added += dress(*child);
  return added;
}

ArtLibrary ArtLibrary::build(const Catalogue& catalogue) {
  ArtLibrary lib;
  // This order matters: with the materials or the meshes built later, the lookups in the steps
  // below would miss, and the templates would be left without them.
  lib.buildMaterials();
  lib.buildMeshes();
  lib.buildModels();
  lib.buildFish(catalogue);
  lib.buildTrails(catalogue);
  lib.buildSchools();
  spdlog::debug("[art] built {} meshes, {} models, {} fish, {} trails", lib.meshes_.size(), lib.models_.size(),
                lib.fish_.size(), lib.trails_.size());
  return lib;
}

void ArtLibrary::buildMaterials() {
  // Colours live in the vertices, so one material serves many models and draws batch well.
  materials_["World"] = makeMaterial("World", "World", Color::white(), 0.0f);
  // Same shader and colour as World but a material of its own, so a property set on the tunnel
  // leaves the scenery alone.
  materials_["Tunnel"] = makeMaterial("World", "Tunnel", Color::white(), 0.0f);
  materials_["Fish"] = makeMaterial("Fish", "Fish", Color::white(), 0.0f);
  materials_["Glow"] = makeMaterial("World", "Glow", Color::white(), 0.15f);
  // The emission colour is set for Glow alone, the material that coins, gems, markers, rings and
  // candies get from materialForKind.
  materials_["Glow"]->setColor("_EmissionColor", Color{1.0f, 0.85f, 0.45f, 1.0f});
  materials_["Clear"] = makeMaterial("Transparent", "Clear", Color{1, 1, 1, 0.6f}, 0.1f);
  materials_["Ink"] = makeMaterial("Particle", "Ink", Color{0.08f, 0.06f, 0.12f, 0.85f}, 0.0f);
  materials_["Bubble"] = makeMaterial("Particle", "Bubble", Color{0.85f, 0.97f, 1.0f, 0.5f}, 0.2f);
  materials_["Trail"] = makeMaterial("Trail", "Trail", Color::white(), 0.15f);
}

void ArtLibrary::addMesh(std::string name, std::shared_ptr<const Mesh> mesh) {
  // A name used twice keeps the later mesh in the list; whoever already holds the earlier one
  // still has it.
  meshes_[std::move(name)] = std::move(mesh);
}

void ArtLibrary::buildMeshes() {
  // The first variant takes the bare name and the others a number, giving tunnel, tunnel1 and
  // tunnel2, with the loop index as seed. Rocks and corals follow the same pattern, and the models
  // below use the bare names.
  for (int i = 0; i < 3; ++i)
    addMesh(i ? "tunnel" + std::to_string(i) : "tunnel", PropMeshes::tunnel(i).build("tunnel"));
  for (int i = 0; i < 3; ++i) addMesh(i ? "rock" + std::to_string(i) : "rock", PropMeshes::rock(i, 1.0f).build("rock"));
  addMesh("boulder", PropMeshes::rock(7, 2.0f, true).build("boulder"));
  addMesh("pillar", PropMeshes::pillar(3, 4.0f).build("pillar"));
  for (int i = 0; i < 3; ++i)
    addMesh(i ? "coral" + std::to_string(i) : "coral", PropMeshes::coral(i, 1.0f, nullptr).build("coral"));
  addMesh("seaweed", PropMeshes::seaweed(1, 1.2f, 3, nullptr).build("seaweed"));
  addMesh("kelp", PropMeshes::seaweed(2, 3.0f, 2, nullptr).build("kelp"));
  // 0.4 is also the radius kindTable gives a coin that names none, so a named coin and one from
  // content match in size. The same holds for the gem, net, mine, urchin and marker below.
  addMesh("coin", PropMeshes::coin(0.4f).build("coin"));
  addMesh("gem", PropMeshes::gem(0.6f, B::rgb(0x3affb0)).build("gem"));
  addMesh("chestBase", PropMeshes::chestBase().build("chestBase"));
  addMesh("chestLid", PropMeshes::chestLid().build("chestLid"));
  addMesh("bubble", PropMeshes::bubble(0.15f).build("bubble", false));
  addMesh("net", PropMeshes::net(2.4f).build("net"));
  addMesh("mine", PropMeshes::mine(0.45f).build("mine"));
  addMesh("urchin", PropMeshes::urchin(4, 0.35f).build("urchin"));
  addMesh("marker", PropMeshes::marker(3.2f).build("marker"));
  addMesh("shark", CreatureMeshes::shark().build("shark"));
  addMesh("sharkBoss", CreatureMeshes::sharkBoss().build("sharkBoss"));
  addMesh("octopus", CreatureMeshes::octopus().build("octopus"));
  addMesh("ink", CreatureMeshes::inkCloud(5).build("ink", false));
  addMesh("pufferfish", CreatureMeshes::pufferfish().build("pufferfish"));
  addMesh("pufferfishInflated", CreatureMeshes::pufferfishInflated().build("pufferfishInflated"));
  addMesh("penguin", CreatureMeshes::penguin().build("penguin"));
  addMesh("jellyfish", CreatureMeshes::jellyfish(B::rgb(0xff9af0)).build("jellyfish"));
}

// The map owns the object through a pointer, so the returned reference stays good while more
// models are added. Adding a name a second time destroys the earlier object, and references to it
// with it.
GameObject& ArtLibrary::addModel(std::string name) {
  auto g = std::make_unique<GameObject>(name);
  GameObject& ref = *g;
  models_[std::move(name)] = std::move(g);
  return ref;
}

// Returns the object it was given, so the calls can be nested as in
// addSwim(renderer(addModel(...))).
GameObject& ArtLibrary::renderer(GameObject& on, std::string_view meshName, std::string_view materialName,
                                 bool animated) {
  Renderer* r = nullptr;
  if (animated) {
    auto& a = on.addComponent<AnimatedMeshRenderer>();
    r = &a;
  } else {
    r = &on.addComponent<MeshRenderer>();
  }
  r->setMesh(mesh(meshName));
  r->setSharedMaterial(material(materialName));
  return on;
}

namespace {
// Call it after the renderer is on the object: without an AnimatedMeshRenderer the Animator is
// still added, but the speed and amplitude are dropped.
void addSwim(GameObject& g, float cycles, float amplitude) {
  AnimatorState swim;
  swim.name = "swim";
  g.addComponent<Animator>().addState(swim);
  if (auto* r = g.getComponent<AnimatedMeshRenderer>()) {
    r->setCyclesPerSecond(cycles);
    r->setAmplitude(amplitude);
  }
}
}  // namespace

void ArtLibrary::buildModels() {
  renderer(addModel("Tunnel"), "tunnel", "Tunnel", false);
  renderer(addModel("Rock"), "rock", "World", false);
  renderer(addModel("Coral"), "coral", "World", false);
  renderer(addModel("Seaweed"), "seaweed", "Fish", true);
  renderer(addModel("Coin"), "coin", "Glow", false);
  renderer(addModel("Gem"), "gem", "Glow", false);
  GameObject& chest = addModel("Chest");
  renderer(chest.createChild("Base"), "chestBase", "World", false);
  GameObject& lid = chest.createChild("Lid");
  lid.transform().setLocalPosition({0, 0.5f, -0.35f});
  renderer(lid, "chestLid", "World", false);
  addSwim(renderer(addModel("Shark"), "shark", "Fish", true), 0.9f, 0.18f);
  addSwim(renderer(addModel("SharkBoss"), "sharkBoss", "Fish", true), 0.6f, 0.35f);

  GameObject& octopus = addModel("Octopus");
  renderer(octopus.createChild("Body"), "octopus", "World", false);
  ParticleSettings ink;
  ink.duration = 1.0f;
  // The ink is a single puff: it does not loop, does not start by itself and has no steady rate,
  // just 40 particles at time 0, which fit under the limit of 48.
  ink.looping = false;
  ink.playOnAwake = false;
  ink.maxParticles = 48;
  ink.lifetime = {0.8f, 1.4f};
  ink.speed = {1.5f, 3.0f};
  ink.size = {0.3f, 0.6f};
  ink.endSizeScale = 2.5f;
  ink.startColor = {0.08f, 0.06f, 0.12f, 0.9f};
  // The colour matches the start and only the alpha goes to 0, so the cloud fades without changing
  // its hue.
  ink.endColor = {0.08f, 0.06f, 0.12f, 0.0f};
  ink.rateOverTime = 0;
  ink.bursts = {{0.0f, 40}};
  ink.shapeRadius = 0.3f;
  ink.coneAngle = 180.0f;
  // In world space the cloud stays where it was let out instead of moving along with the octopus.
  ink.space = SimulationSpace::World;
  octopus.createChild("Ink").addComponent<ParticleEffect>().setSettings(ink);

  GameObject& puffer = addModel("Pufferfish");
  addSwim(renderer(puffer.createChild("Normal"), "pufferfish", "Fish", true), 1.4f, 0.05f);
  GameObject& inflated = puffer.createChild("Inflated");
  renderer(inflated, "pufferfishInflated", "World", false);
  // Both shapes live in one model, and it starts out with Normal alone showing.
  inflated.setActive(false);

  renderer(addModel("Urchin"), "urchin", "World", false);
  addSwim(renderer(addModel("Penguin"), "penguin", "Fish", true), 1.8f, 0.06f);
  renderer(addModel("Net"), "net", "World", false);
  renderer(addModel("Mine"), "mine", "World", false);
  renderer(addModel("Bubble"), "bubble", "Clear", false);
  renderer(addModel("Marker"), "marker", "Glow", false);

  ParticleSettings bubbles;
  bubbles.duration = 2.0f;
  bubbles.maxParticles = 24;
  bubbles.lifetime = {1.5f, 2.5f};
  bubbles.speed = {0.4f, 0.8f};
  bubbles.size = {0.08f, 0.2f};
  bubbles.endSizeScale = 1.4f;
  bubbles.startColor = {0.85f, 0.97f, 1.0f, 0.7f};
  bubbles.endColor = {0.85f, 0.97f, 1.0f, 0.0f};
  // This gravity points up, so the bubbles gain speed as they rise.
  bubbles.gravity = {0, 0.6f, 0};
  // Six a second, each living 2.5 seconds at most, makes about 15 at once, which stays under the
  // limit of 24.
  bubbles.rateOverTime = 6;
  bubbles.shapeRadius = 0.2f;
  bubbles.space = SimulationSpace::World;
  addModel("BubbleStream").addComponent<ParticleEffect>().setSettings(bubbles);

  models_["PickupEffect"] = EffectModels::pickupBurst();
  models_["Explosion"] = EffectModels::explosion();
  models_["Confetti"] = EffectModels::confetti();
  {
    // Made without taking numbers from the engine's sequence (an effect seeds itself from it), so
    // scenery effects leave the sections every seed lays as they were.
    const SeededRandom keep = Random::generator();
    models_["SpinnerBurst"] = EffectModels::spinnerBurst();
    models_["DiveBubbles"] = EffectModels::diveBubbles();
    // Puts back the state copied above, so the next draw gives the number it would have given
    // without these two effects. Moving another effect into or out of this block can shift the
    // sequence.
    Random::generator() = keep;
  }
  // The keys come out as commonEffect, uncommonEffect and so on, the names to pass to model.
  for (const char* rarity : {"common", "uncommon", "rare", "epic", "legendary"})
    models_[std::string(rarity) + "Effect"] = EffectModels::rarityGlow(rarity);
}

void ArtLibrary::buildFish(const Catalogue& catalogue) {
  for (const SkinEntry& skin : catalogue.skins) {
    // The index used by fish and fishMesh is the place in the catalogue; skin.number feeds only
    // the seed. Each pass adds one element to fish_, fishMeshes_, fishLooks_ and fishLowMeshes_,
    // and they must stay in step, since one index serves all four.
    const int n = static_cast<int>(fish_.size());
    // Skin number 2 gives the seed 2 * 7919 + 17 = 15855. The same formula is stored in fishLooks_
    // below and has to match, or the low-detail twin would be built from another seed.
    auto mesh = FishBuilder::build(skin.look, skin.number * 7919 + 17, "fish" + std::to_string(n));
    fishMeshes_.push_back(mesh);
    meshes_["fish" + std::to_string(n)] = mesh;
    // The low-detail twin is built the first time something asks for it.
    fishLooks_.push_back({skin.look, skin.number * 7919 + 17});
    fishLowMeshes_.emplace_back();
    auto g = std::make_unique<GameObject>("Fish" + std::to_string(n));
    auto& r = g->addComponent<AnimatedMeshRenderer>();
    r.setMesh(mesh);
    r.setSharedMaterial(material("Fish"));
    // A body of length 2 beats 1.1 times a second, and one of 0.5 or less 4.4 times, a floor that
    // also keeps a length of 0 out of the division. The floor of 0.3 on swim leaves some movement
    // in a shape that has almost none.
    const FishBuilder::Shape& s = FishBuilder::shape(skin.look.shape);
    // Bigger bodies beat slower and wider.
    addSwim(*g, 2.2f / std::max(0.5f, skin.look.length), 0.09f * skin.look.length * std::max(0.3f, s.swim));
    fish_.push_back(std::move(g));
  }
}

void ArtLibrary::buildTrails(const Catalogue& catalogue) {
  for (const TrailEntry& t : catalogue.trails) {
    const int n = static_cast<int>(trails_.size());
    TrailStyle s;
    // A time of 0 or less in the catalogue takes 0.25 instead.
    s.time = t.look.time > 0 ? t.look.time : 0.25f;
    s.startWidth = std::max(0.0f, t.look.width);
    // The ribbon tapers to 15 percent, so a width of 0.4 ends at 0.06. A negative width has
    // already become 0.
    s.endWidth = s.startWidth * 0.15f;
    s.startColor = {t.look.color.r, t.look.color.g, t.look.color.b, 0.6f};
    s.endColor = {t.look.color.r, t.look.color.g, t.look.color.b, 0.0f};
    s.special = t.look.special;
    // The stored style is the one applied to the model below, so trail(n) and trailModel(n)
    // describe the same ribbon.
    trails_.push_back(s);
    auto g = std::make_unique<GameObject>("Trail" + std::to_string(n));
    s.applyTo(g->addComponent<TrailEffect>());
    if (s.special) {
      // The extra piece a special trail shows: a glowing gem in the trail's colour.
      GameObject& extra = g->createChild("Extra");
      auto& r = extra.addComponent<MeshRenderer>();
      // This gem is held by its renderer and not added to the named meshes, so mesh cannot find it
      // by name.
      r.setMesh(PropMeshes::gem(0.25f, t.look.color).build("trailExtra" + std::to_string(n)));
      r.setSharedMaterial(material("Glow"));
      // SpecialTrail::show reaches the gem through this handle; without the component it would
      // return and leave the gem as it is.
      g->addComponent<SpecialTrail>().specialComponent = extra;
    }
    trailModels_.push_back(std::move(g));
  }
}

void ArtLibrary::buildSchools() {
  const auto& all = SchoolFishMeshes::species();
  for (std::size_t n = 0; n < all.size(); ++n) {
    const SchoolFishMeshes::Species& s = all[n];
    const std::string meshName = "school" + std::string(s.name);
    // Each species gets a near and a far mesh, the second under the same name with Far added. The
    // members start with the near one, and SchoolDetail receives both.
    addMesh(meshName, SchoolFishMeshes::fish(s).build(meshName));
    addMesh(meshName + "Far", SchoolFishMeshes::fish(s, SchoolFishMeshes::Detail::Far).build(meshName + "Far"));
    auto root = std::make_unique<GameObject>("School" + std::string(s.name));
    // Each species has its own seed, 5 for the first and 2 * 31 + 5 = 67 for the third, and the
    // distance passed on grows with the fish's length.
    const auto offsets = SchoolFishMeshes::schoolOffsets(s.schoolSize, static_cast<int>(n) * 31 + 5, s.length * 0.9f);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      GameObject& member = root->createChild(std::string(s.name) + std::to_string(i));
      member.transform().setLocalPosition(offsets[i]);
      auto& r = member.addComponent<AnimatedMeshRenderer>();
      r.setMesh(mesh(meshName));
      r.setSharedMaterial(material("Fish"));
      // Small fish beat fast; each starts at its own point of the stroke so the school shimmers.
      r.setCyclesPerSecond(2.6f + MeshBuilder::hash(static_cast<int>(i), 1, static_cast<int>(n)) * 0.8f);
      r.setAmplitude(s.length * 0.12f);
      // The middle argument is 2 here and 1 for the speed above, so a member's starting point and
      // its speed do not come from the same hash.
      r.setPhase(MeshBuilder::hash(static_cast<int>(i), 2, static_cast<int>(n)));
    }
    SchoolDetail& detail = root->addComponent<SchoolDetail>();
    detail.nearMesh = mesh(meshName);
    detail.farMesh = mesh(meshName + "Far");
    schools_.push_back(std::move(root));
  }
}

const GameObject* ArtLibrary::school(int n) const {
  // The sign is checked before the cast, since -1 as a size_t would be a huge index.
  if (n >= 0 && n < schoolCount()) return schools_[static_cast<size_t>(n)].get();
  spdlog::warn("[art] no school {} (there are {})", n, schoolCount());
  return nullptr;
}

// renderer passes the result straight to setMesh, so a misspelled name there shows up as this
// warning and a model without a mesh.
std::shared_ptr<const Mesh> ArtLibrary::mesh(std::string_view name) const {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  spdlog::warn("[art] no mesh named \"{}\"", name);
  return nullptr;
}

std::shared_ptr<Material> ArtLibrary::material(std::string_view name) const {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  spdlog::warn("[art] no material named \"{}\"", name);
  return nullptr;
}

// The object stays the library's own, so the pointer must not be deleted or kept longer than the
// library.
const GameObject* ArtLibrary::model(std::string_view name) const {
  auto it = models_.find(name);
  if (it != models_.end()) return it->second.get();
  spdlog::warn("[art] no model named \"{}\"", name);
  return nullptr;
}

std::size_t ArtLibrary::bytes() const {
  // The fish are named meshes too, so a mesh is counted once however many lists hold it.
  std::set<const Mesh*> seen;
  std::size_t total = 0;
  const auto count = [&](const std::shared_ptr<const Mesh>& m) {
    // insert reports false for a mesh already seen, which keeps it out of the sum. The null test
    // is needed for fishLowMeshes_, whose slots are empty until fishMeshLow fills them.
    if (m && seen.insert(m.get()).second) total += m->bytes();
  };
  for (const auto& [_, m] : meshes_) count(m);
  for (const auto& m : fishMeshes_) count(m);
  for (const auto& m : fishLowMeshes_) count(m);
  for (const auto& [_, m] : kindCache_) count(m);
  return total;
}

const GameObject* ArtLibrary::fish(int skin) const {
  if (skin >= 0 && skin < fishCount()) return fish_[static_cast<size_t>(skin)].get();
  spdlog::warn("[art] no fish for skin {} (there are {})", skin, fishCount());
  return nullptr;
}

std::shared_ptr<const Mesh> ArtLibrary::fishMesh(int skin) const {
  if (skin >= 0 && skin < fishCount()) return fishMeshes_[static_cast<size_t>(skin)];
  spdlog::warn("[art] no fish mesh for skin {} (there are {})", skin, fishCount());
  return nullptr;
}

std::shared_ptr<const Mesh> ArtLibrary::fishMeshLow(int skin) const {
  if (skin >= 0 && skin < fishCount()) {
    // Taken by reference, so the mesh built below stays in the list and later calls return it
    // without building.
    auto& low = fishLowMeshes_[static_cast<size_t>(skin)];
    if (!low) {
      const auto& [look, seed] = fishLooks_[static_cast<size_t>(skin)];
      low = FishBuilder::build(look, seed, "fishLow" + std::to_string(skin), FishBuilder::Detail::Low);
    }
    return low;
  }
  spdlog::warn("[art] no fish mesh for skin {} (there are {})", skin, fishCount());
  return nullptr;
}

const TrailStyle* ArtLibrary::trail(int n) const {
  // This points into the vector and would dangle if the list grew; buildTrails fills it before
  // build hands the library out.
  if (n >= 0 && n < trailCount()) return &trails_[static_cast<size_t>(n)];
  spdlog::warn("[art] no trail {} (there are {})", n, trailCount());
  return nullptr;
}

const GameObject* ArtLibrary::trailModel(int n) const {
  // Shares its index with trail, as buildTrails adds one style and one model for each entry.
  if (n >= 0 && n < trailCount()) return trailModels_[static_cast<size_t>(n)].get();
  spdlog::warn("[art] no trail {} (there are {})", n, trailCount());
  return nullptr;
}

// The fish and school meshes are included, because they are registered by name too; the shapes
// cached by meshFor and the low-detail fish are not.
std::vector<std::string> ArtLibrary::meshNames() const {
  std::vector<std::string> out;
  for (const auto& [k, _] : meshes_) out.push_back(k);
  return out;
}

// Lists the named models alone; fish, trails and schools are kept in lists of their own and
// reached by index.
std::vector<std::string> ArtLibrary::modelNames() const {
  std::vector<std::string> out;
  for (const auto& [k, _] : models_) out.push_back(k);
  return out;
}

}  // namespace marevo
