// Ghost look for skins not owned.
#include "store/CheckIfHasSkin.h"

#include "store/FishButton.h"
#include "store/SetSkins.h"

namespace marevo {

void CheckIfHasSkin::onEnable() {
  FishButton* f = fish ? fish.get() : getComponent<FishButton>();
  if (!f) return;
  if (SetSkins::CheckIfPlayerHasSkin(f->number()))
    f->NormalShader();
  else
    f->TransparentShader();
}

}  // namespace marevo
