// The entity's steering each frame.
#include "world/flocks/Entity.h"

#include "platform/engine/Engine.h"
#include "world/flocks/App.h"

namespace marevo {

namespace {
// Each frame update() adds the steer to the velocity, caps its length, works out the next position
// and lets boxRule() correct both before rotation and position are written. The flock and its
// weights come through App::instance; without an App the steer is zero and the box stands around
// the world origin.
Vec3 clampLength(const Vec3& v, float max) {
  const float l = glm::length(v);
  return l > max ? v * (max / l) : v;
}
Vec3 normalisedOrZero(const Vec3& v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}
}  // namespace

void Entity::start() { mVelocity = clampLength(transform().forward(), mMaxVelocity); }

Vec3 Entity::flockingSteer() const {
  const App* app = App::instance.get();
  if (!app) return Vec3(0);
  const Vec3 own = transform().position();
  Vec3 positions{0}, offsets{0}, forwards{0};
  int count = 0;
  for (const Handle<Entity>& h : app->mTheFlock) {
    const Entity* other = h.get();
    if (!other || other->mID == mID || !other->isActiveAndEnabled()) continue;
    const Vec3 p = other->transform().position();
    const float d2 = glm::dot(p - own, p - own);
    // The limit is a squared distance, so the reach is about 2.24 units. An entity at the very
    // same spot is left out too.
    if (d2 <= 0 || d2 >= mRadiusSquaredDistance) continue;
    positions += p;
    offsets += p - own;
    forwards += other->transform().forward();
    ++count;
  }
  if (count == 0) return Vec3(0);
  const float c = static_cast<float>(count);
  const Vec3 separation = -(offsets / c);
  const Vec3 alignment = forwards / c;
  // This equals the mean offset that separation negates, so the two pull in opposite directions:
  // weights of 0.8 and 0.7 leave 0.1 away from the neighbours.
  const Vec3 cohesion = positions / c - own;
  return normalisedOrZero(separation) * app->separationWeight + normalisedOrZero(cohesion) * app->cohesionWeight +
         normalisedOrZero(alignment) * app->alignmentWeight;
}

void Entity::boxRule(Vec3& p, const Vec3& centre) {
  const Vec3 limit{mMaxCubeExtentX, mMaxCubeExtent, mMaxCubeExtent};
  for (int a = 0; a < 3; ++a) {
    const float local = p[a] - centre[a];
    // The position goes 0.2 inside the wall so that the next frame does not meet it again and flip
    // the velocity back: a local x of 20.3 becomes 19.8.
    if (local >= limit[a]) {
      mVelocity[a] = -mVelocity[a];
      p[a] = centre[a] + limit[a] - 0.2f;
    } else if (local <= -limit[a]) {
      mVelocity[a] = -mVelocity[a];
      p[a] = centre[a] - limit[a] + 0.2f;
    }
  }
}

void Entity::update() {
  mVelocity = clampLength(mVelocity + flockingSteer(), mMaxVelocity);
  Vec3 p = transform().position() + mVelocity * Time::deltaTime();
  const App* app = App::instance.get();
  boxRule(p, app ? app->transform().position() : Vec3(0));
  if (glm::length(mVelocity) > 1e-6f) transform().setRotation(math::lookRotation(glm::normalize(mVelocity)));
  transform().setPosition(p);
}

}  // namespace marevo
