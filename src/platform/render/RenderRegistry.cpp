// Swap-and-pop lists: entering and leaving are O(1), which matters for pooled coins and rocks.
#include "platform/render/RenderRegistry.h"

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"

namespace marevo {

namespace {
// Never destroyed, so components torn down late can still leave. An engine's registry is empty once
// the engine has gone (its teardown disables everything), so a later engine at the same address
// starts from an empty registry too.
std::vector<std::pair<const Engine*, std::unique_ptr<RenderRegistry>>>& registries() {
  static auto* all = new std::vector<std::pair<const Engine*, std::unique_ptr<RenderRegistry>>>();
  return *all;
}
}  // namespace

RenderRegistry& RenderRegistry::of(const Engine& engine) {
  auto& all = registries();
  for (auto& [key, registry] : all)
    if (key == &engine) return *registry;
  all.emplace_back(&engine, std::make_unique<RenderRegistry>());
  return *all.back().second;
}

RenderRegistry& RenderRegistry::current() { return of(Engine::current()); }

template <class T>
void RenderRegistry::add(List<T>& list, T& item, Entry& e, Kind kind) {
  if (e.owner_ == this && e.kind_ == kind) return;
  leave(e);
  e.owner_ = this;
  e.kind_ = kind;
  e.index_ = static_cast<int>(list.items.size());
  list.items.push_back(&item);
  list.entries.push_back(&e);
}

template <class T>
void RenderRegistry::remove(List<T>& list, Entry& e) {
  const auto i = static_cast<std::size_t>(e.index_);
  if (i >= list.entries.size() || list.entries[i] != &e) return;
  list.items[i] = list.items.back();
  list.entries[i] = list.entries.back();
  list.entries[i]->index_ = static_cast<int>(i);
  list.items.pop_back();
  list.entries.pop_back();
}

void RenderRegistry::enter(Renderer& r, Entry& e) { add(renderers_, r, e, kRenderer); }
void RenderRegistry::enter(Light& l, Entry& e) { add(lights_, l, e, kLight); }
void RenderRegistry::enter(Camera& c, Entry& e) { add(cameras_, c, e, kCamera); }
void RenderRegistry::enter(ParticleEffect& p, Entry& e) { add(particles_, p, e, kParticles); }
void RenderRegistry::enter(TrailEffect& t, Entry& e) { add(trails_, t, e, kTrail); }
void RenderRegistry::enter(Projector& p, Entry& e) { add(projectors_, p, e, kProjector); }
void RenderRegistry::enter(VirtualCamera& v, Entry& e) { add(virtualCameras_, v, e, kVirtualCamera); }

void RenderRegistry::leave(Entry& e) {
  RenderRegistry* r = e.owner_;
  if (!r) return;
  switch (e.kind_) {
    case kRenderer:
      remove(r->renderers_, e);
      break;
    case kLight:
      remove(r->lights_, e);
      break;
    case kCamera:
      remove(r->cameras_, e);
      break;
    case kParticles:
      remove(r->particles_, e);
      break;
    case kTrail:
      remove(r->trails_, e);
      break;
    case kProjector:
      remove(r->projectors_, e);
      break;
    case kVirtualCamera:
      remove(r->virtualCameras_, e);
      break;
  }
  e.owner_ = nullptr;
  e.index_ = -1;
}

}  // namespace marevo
