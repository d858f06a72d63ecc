// Keeps the colliders that are inside its trigger, to remove them all at once on demand.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"

namespace marevo {

class ObjectsToDestroy : public Behaviour<ObjectsToDestroy> {
 public:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  std::vector<Collider*> GetColliders() const;
  void DestroyAllObjects();

 private:
  std::vector<Handle<Collider>> inside_;
};

}  // namespace marevo
