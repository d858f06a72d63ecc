// The tunnel walls as a treadmill of tiles: a few copies of one tile stand ahead of the fish,
// and the one left behind the camera moves to the front, so the tube never ends and never grows.
// The fish travels through a still world here (sections, stage distances and the best-score
// marker are all world z), so the tiles stand still and only the rear one is carried forward.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class TunnelTreadmill : public Behaviour<TunnelTreadmill> {
 public:
  Handle<GameObject> follow;        // the fish
  Handle<GameObject> tileTemplate;  // one tile from z = 0 to tileLength
  float tileLength = 12.0f;
  int tilesAhead = 8;
  int tilesBehind = 1;  // tiles kept wholly behind the camera before the rear one moves

  void start() override;
  void update() override;
  // Puts the tiles back around the fish (after it jumped, e.g. back to the start).
  void reset();
  const std::vector<Handle<GameObject>>& tiles() const { return tiles_; }

 private:
  float frontEnd() const;
  std::vector<Handle<GameObject>> tiles_;
  float firstStart_ = 0;  // z where the rearmost tile begins
};

}  // namespace marevo
