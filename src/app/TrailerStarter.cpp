// Waiting for the menu.
#include "app/TrailerStarter.h"

#include "platform/engine/GameObject.h"
#include "run/GameManager.h"

namespace marevo {

void TrailerStarter::update() {
  if (started_) return;
  GameManager* gm = GameManager::gameManager.get();
  if (!gm || !gm->menuUICanvas || !gm->menuUICanvas->activeInHierarchy()) return;
  // The menu settles first (the chosen fish is placed again in its first frames).
  if (++menuFrames_ < kSettleFrames) return;
  started_ = true;
  gm->loadGameTrailer();
}

}  // namespace marevo
