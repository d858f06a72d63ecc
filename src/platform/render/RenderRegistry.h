// What a renderer needs to draw, per engine: live renderers, lights, cameras, particle effects,
// trails, projectors and virtual cameras. Components enter on enable and leave on disable, so the
// lists hold exactly the live ones and nobody walks the scene tree to find them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace marevo {

class Engine;
class Renderer;
class Light;
class Camera;
class ParticleEffect;
class TrailEffect;
class Projector;
class VirtualCamera;

class RenderRegistry {
 public:
  // A component's place in a registry. Copying a component does not copy its place.
  class Entry {
   public:
    Entry() = default;
    Entry(const Entry&) {}
    Entry& operator=(const Entry&) { return *this; }
    ~Entry() { leave(*this); }
    bool registered() const { return owner_ != nullptr; }

   private:
    friend class RenderRegistry;
    RenderRegistry* owner_ = nullptr;
    std::uint8_t kind_ = 0;
    int index_ = -1;
  };

  static RenderRegistry& of(const Engine& engine);
  // The registry of Engine::current().
  static RenderRegistry& current();

  // Unordered: a renderer sorts what it needs (cameras by depth, and so on).
  std::span<Renderer* const> renderers() const { return renderers_.items; }
  std::span<Light* const> lights() const { return lights_.items; }
  std::span<Camera* const> cameras() const { return cameras_.items; }
  std::span<ParticleEffect* const> particleEffects() const { return particles_.items; }
  std::span<TrailEffect* const> trails() const { return trails_.items; }
  std::span<Projector* const> projectors() const { return projectors_.items; }
  std::span<VirtualCamera* const> virtualCameras() const { return virtualCameras_.items; }

  // Called by the components themselves; entering twice keeps one place.
  void enter(Renderer& r, Entry& e);
  void enter(Light& l, Entry& e);
  void enter(Camera& c, Entry& e);
  void enter(ParticleEffect& p, Entry& e);
  void enter(TrailEffect& t, Entry& e);
  void enter(Projector& p, Entry& e);
  void enter(VirtualCamera& v, Entry& e);
  // Leaves whichever registry holds the entry; nothing when it is in none.
  static void leave(Entry& e);

 private:
  enum Kind : std::uint8_t { kRenderer, kLight, kCamera, kParticles, kTrail, kProjector, kVirtualCamera };
  template <class T>
  struct List {
    std::vector<T*> items;
    std::vector<Entry*> entries;
  };
  template <class T>
  void add(List<T>& list, T& item, Entry& e, Kind kind);
  template <class T>
  static void remove(List<T>& list, Entry& e);

  List<Renderer> renderers_;
  List<Light> lights_;
  List<Camera> cameras_;
  List<ParticleEffect> particles_;
  List<TrailEffect> trails_;
  List<Projector> projectors_;
  List<VirtualCamera> virtualCameras_;
};

}  // namespace marevo
