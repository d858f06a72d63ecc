// Whooshes by rays; the timer keeps them to one burst a second.
#include "frontend/WhooshSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace marevo {

namespace {

constexpr float kLifetime = 5;
constexpr const char* kNames[] = {"WhooshRight", "WhooshLeft", "WhooshUp", "WhooshDown"};

bool partOf(const GameObject& g, const GameObject& root) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

void WhooshSound::update() {
  WhooshNoise();
  playTimer += Time::deltaTime();
}

void WhooshSound::WhooshNoise() {
  if (playTimer < 1) return;
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Vec3 directions[] = {t.right(), -t.right(), t.up(), -t.up()};
  const std::shared_ptr<const AudioClip> clips[] = {version1, version2, version3};
  for (int side = 0; side < 4; ++side) {
    // The nearest thing on that side other than the fish itself.
    const RaycastHit* nearest = nullptr;
    // Solid things only: passing through a coin is no wall.
    const auto hits = Physics::raycastAll(origin, directions[side], maxDistance, layers::all, QueryTriggers::Ignore);
    for (const RaycastHit& hit : hits) {
      if (!hit.collider || partOf(hit.collider->gameObject(), gameObject())) continue;
      if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (!nearest) continue;
    playTimer = 0;
    GameObject* tpl = whooshSound.get();
    if (!tpl) continue;
    GameObject& copy = Engine::current().instantiate(*tpl, nearest->point, tpl->transform().rotation());
    copy.setName(kNames[side]);
    copy.setActive(true);  // the template may be a sleeping scene object
    if (AudioSource* src = copy.getComponent<AudioSource>()) {
      src->setClip(clips[Random::Range(0, 3)]);
      src->play();
    }
    Engine::current().destroy(copy, kLifetime);
    whooshes[static_cast<size_t>(side)] = Handle<GameObject>(copy);
  }
}

}  // namespace marevo
