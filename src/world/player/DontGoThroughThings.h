// Tunnelling guard on the fish: a fast fish (head start at a high time scale) would skip a thin
// trigger between two physics steps, so each step casts a ray over the distance travelled.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/LayerMask.h"

namespace marevo {

class Body;
class GameObject;
class Collider;

class DontGoThroughThings : public Behaviour<DontGoThroughThings> {
 public:
  LayerMask layerMask = layers::all;
  float skinWidth = 0.1f;
  float minimumExtent = 0;
  float sqrMinimumExtent = 0;
  Vec3 previousPosition{0, 0, 0};
  Handle<Body> myRigidbody;
  Handle<Collider> myCollider;

  void start() override;
  void fixedUpdate() override;
  // Takes the body and collider again and measures the collider anew.
  void resetEverything();
  // The fish was put somewhere new: that jump is not travel through anything.
  void placed();

 private:
  Vec3 bodyPosition() const;
  bool isOwn(const GameObject& o) const;
  bool touchedAlongTheWay(const Collider& other, const Vec3& step) const;
};

}  // namespace marevo
