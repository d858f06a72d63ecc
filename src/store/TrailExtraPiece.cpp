// Showing and hiding a trail's special part.
#include "store/TrailExtraPiece.h"

namespace marevo {

void SpecialTrail::show(GameObject* trail, bool shown) {
  if (!trail) return;
  SpecialTrail* special = trail->getComponent<SpecialTrail>();
  if (!special) return;
  if (GameObject* part = special->specialComponent.get()) part->setActive(shown);
}

}  // namespace marevo
