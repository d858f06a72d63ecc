// Everything the run shows, built by code at start-up: named meshes, the materials they are drawn
// with, and models (template object trees with renderers) to copy with Engine::instantiate.
// Build it once with ArtLibrary::build(catalogue) and keep it for the life of the game.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "store/Catalogue.h"
#include "world/art/TrailStyle.h"

namespace marevo {

class ProceduralMesh;

class ArtLibrary {
 public:
  ArtLibrary() = default;
  ArtLibrary(ArtLibrary&&) = default;
  ArtLibrary& operator=(ArtLibrary&&) = default;

  static ArtLibrary build(const Catalogue& catalogue);

  // Unknown names log and give nullptr.
  std::shared_ptr<const Mesh> mesh(std::string_view name) const;
  std::shared_ptr<Material> material(std::string_view name) const;
  // Models: "Tunnel", "Rock", "Coral", "Seaweed", "Coin", "Gem", "Chest" (children "Base" and
  // "Lid", the lid hinged at its origin), "Shark", "SharkBoss", "Octopus" (child "Ink" holds the
  // ink particles, not playing until asked), "Pufferfish" (children "Normal" and "Inflated", the
  // second inactive), "Urchin", "Penguin", "Net", "Mine", "Bubble", "BubbleStream", "Marker"; the effects "PickupEffect", "Explosion", "Confetti", "SpinnerBurst", "DiveBubbles" and
  // "commonEffect" ... "legendaryEffect" (EffectModels).
  const GameObject* model(std::string_view name) const;
  // The fish of skin n: an Animator with a "swim" state drives its AnimatedMeshRenderer.
  const GameObject* fish(int skin) const;
  std::shared_ptr<const Mesh> fishMesh(int skin) const;
  // The same fish with about a third of the triangles, for schools and far fish (same swim channel);
  // built when first asked for.
  std::shared_ptr<const Mesh> fishMeshLow(int skin) const;
  int fishCount() const { return static_cast<int>(fish_.size()); }
  // A school of small fish of species n (SchoolFishMeshes): a root with one swimming child per fish.
  const GameObject* school(int n) const;
  int schoolCount() const { return static_cast<int>(schools_.size()); }
  const TrailStyle* trail(int n) const;
  // An object with the trail's TrailEffect (and, for special trails, its "Extra" child).
  const GameObject* trailModel(int n) const;
  int trailCount() const { return static_cast<int>(trails_.size()); }

  std::vector<std::string> meshNames() const;
  // Bytes of every distinct mesh held: the named ones, the fish and the shapes cached by kind.
  std::size_t bytes() const;
  std::vector<std::string> modelNames() const;

  // A mesh of a kind content files name ("rock", "coin", "gem", "box", "coral", "urchin", ...),
  // read from its parameters ("size", "radius", "height", "length", "seed", "count"). An unknown
  // kind logs and gives a box, so a bad file never leaves a hole in the world.
  static std::shared_ptr<Mesh> meshForKind(std::string_view kind, const std::map<std::string, float>& params = {},
                                           const Color* color = nullptr);
  static std::shared_ptr<Mesh> meshForKind(const ProceduralMesh& description);
  static const std::vector<std::string>& kinds();
  // The material a kind is drawn with ("World", "Glow", "Clear" or "Fish").
  static std::string_view materialForKind(std::string_view kind);
  // meshForKind with a cache, so equal descriptions share one mesh.
  std::shared_ptr<const Mesh> meshFor(const ProceduralMesh& description) const;
  // Lets go of cached shapes nothing else holds any more; returns how many.
  int dropUnusedShapes() const;
  // Gives every object of a content template that describes a mesh (ProceduralMesh) and has no
  // renderer yet a MeshRenderer with that mesh and its kind's material. Returns how many it added;
  // dressing a template twice adds nothing.
  int dress(GameObject& root) const;

 private:
  void addMesh(std::string name, std::shared_ptr<const Mesh> mesh);
  GameObject& addModel(std::string name);
  GameObject& renderer(GameObject& on, std::string_view mesh, std::string_view material, bool animated);
  void buildMaterials();
  void buildMeshes();
  void buildModels();
  void buildFish(const Catalogue& catalogue);
  void buildTrails(const Catalogue& catalogue);
  void buildSchools();

  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> models_;
  std::vector<std::unique_ptr<GameObject>> fish_;
  std::vector<std::shared_ptr<const Mesh>> fishMeshes_;
  mutable std::vector<std::shared_ptr<const Mesh>> fishLowMeshes_;
  std::vector<std::pair<FishLook, int>> fishLooks_;  // each skin's look and seed
  std::vector<std::unique_ptr<GameObject>> schools_;
  std::vector<TrailStyle> trails_;
  std::vector<std::unique_ptr<GameObject>> trailModels_;
  mutable std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> kindCache_;
};

}  // namespace marevo
