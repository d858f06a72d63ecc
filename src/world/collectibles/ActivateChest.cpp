// The chest lid.
#include "world/collectibles/ActivateChest.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/collectibles/ScreenRay.h"

namespace marevo {

void ActivateChest::update() {
  if (tappedThisFrame()) Tapped();
  GameObject* l = lid.get();
  GameObject* reference = (open_ ? lidOpen : lidClose).get();
  if (!l || !reference) return;
  const Quat target = reference->transform().rotation();
  const Quat current = l->transform().rotation();
  if (current == target) return;
  // With openSpeed 5 and a 0.02 s frame the lid covers a tenth of the remaining turn, so it slows
  // as it nears; the clamp stops a long frame from overshooting.
  l->transform().setRotation(glm::slerp(current, target, math::clamp01(Time::deltaTime() * openSpeed)));
}

// Without canClose, further taps leave an opened chest open.
void ActivateChest::Tapped() { open_ = canClose ? !open_ : true; }

}  // namespace marevo

namespace marevo {

bool ActivateChest::tappedThisFrame() const {
  for (int k = 0; k < Input::touchCount(); ++k) {
    const Touch touch = Input::getTouch(k);
    if (touch.phase != TouchPhase::Began) continue;
    Vec3 origin, direction;
    RaycastHit hit;
    if (!ScreenRay::fromCanvas(touch.position, origin, direction) || !Physics::raycast(origin, direction, hit))
      continue;
    // The collider may sit on a child such as the lid, so the walk goes up the parents until it
    // meets this object.
    for (const GameObject* g = &hit.collider->gameObject(); g; g = g->parent())
      if (g == &gameObject()) return true;
  }
  return false;
}

}  // namespace marevo
