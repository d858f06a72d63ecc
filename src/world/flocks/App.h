// A self-contained flock: App spawns fifty entities at its place and holds the weights they
// steer by (UISlidersWidget tunes them).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Entity;

class App : public Behaviour<App> {
 public:
  static inline Handle<App> instance;
  static constexpr int mNumberOfEntities = 50;

  Handle<GameObject> entityTemplate;  // carries an Entity
  float separationWeight = 0.8f;
  float alignmentWeight = 0.5f;
  float cohesionWeight = 0.7f;
  std::vector<Handle<Entity>> mTheFlock;

  void start() override;
  void InstantiateFlock();
  const std::vector<Handle<Entity>>& theFlock() const { return mTheFlock; }
};

}  // namespace marevo
