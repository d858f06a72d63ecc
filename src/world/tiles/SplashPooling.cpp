/*
 * Keeps one splash pool across scene loads and cycles through it.
 */
#include "world/tiles/SplashPooling.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/render/ParticleEffect.h"

namespace marevo {

void SplashPooling::awake() {
  if (!registerInstance(splashPooling, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
}

ParticleEffect* SplashPooling::GetSplash() {
  if (splash.empty()) return nullptr;
  i += 1;
  // With three splashes and i at 0, calls give 1, 2, 0, 1.
  if (i >= static_cast<int>(splash.size())) i = 0;
  return splash[static_cast<size_t>(i)].get();
}

}  // namespace marevo
