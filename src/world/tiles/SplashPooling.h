// The wall splashes, handed out round robin. Lives for the whole application; the first instance
// registers as `splashPooling` and a later one is discarded.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class ParticleEffect;

class SplashPooling : public Behaviour<SplashPooling> {
 public:
  static inline Handle<SplashPooling> splashPooling;
  std::vector<Handle<ParticleEffect>> splash;
  int i = 0;  // the index handed out last

  void awake() override;
  // The next splash: i + 1, back to 0 at the end of the pool (the first call gives element 1).
  ParticleEffect* GetSplash();
};

}  // namespace marevo
