// Animated water caustics.
#include "run/WaterEffect.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Projector.h"

namespace marevo {

// Steps a projector's texture through a list of frame names on a repeating timer: start shows the
// current frame and schedules NextFrame, which advances the index and wraps round at the end.
void WaterEffect::start() {
  if (!projector) projector = Handle<Projector>(getComponent<Projector>());
  if (frames.empty() || fps <= 0) {
    spdlog::warn("[run] water caustics on '{}' need frames and a rate above 0; not animated", gameObject().name());
    return;
  }
  NextFrame();
  // The first repeat waits a full period because a frame was set just above; at 30 fps that is
  // about 0.033 s.
  invokeRepeating("NextFrame", 1.0f / fps, 1.0f / fps, &WaterEffect::NextFrame);
}

void WaterEffect::NextFrame() {
  if (frames.empty()) return;
  // frameIndex is public, so a value outside the list goes back to 0 before it is used as an
  // index.
  if (frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) frameIndex = 0;
  if (Projector* p = projector.get()) {
    if (const auto& m = p->material()) m->setTexture("_ShadowTex", frames[static_cast<size_t>(frameIndex)]);
  }
  frameIndex = (frameIndex + 1) % static_cast<int>(frames.size());
}

}  // namespace marevo
