// Wall whooshes on the fish: four short rays to its sides; once a second at most, each side with
// something close makes a whoosh sound where the ray hit.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class AudioClip;
class GameObject;

class WhooshSound : public Behaviour<WhooshSound> {
 public:
  Handle<GameObject> whooshSound;  // template of a sound object (carries an AudioSource)
  std::shared_ptr<const AudioClip> version1, version2, version3;
  float playTimer = 0;
  float maxDistance = 0.8f;
  // The last whoosh made on each side: right, left, up, down.
  std::array<Handle<GameObject>, 4> whooshes;

  void update() override;
  void WhooshNoise();
};

}  // namespace marevo
