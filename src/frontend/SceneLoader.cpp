// Background load with progress; frame-rate measurement; the first graphics level.
#include "frontend/SceneLoader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "frontend/Options.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/CameraEffects.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
constexpr float kHeldBackProgress = 0.9f;
constexpr int kStartUpFrames = 2;
constexpr size_t kSteadyFrames = 5;
}  // namespace

int SceneLoader::firstGraphicsLevel(float framesPerSecond) {
  return framesPerSecond >= kHighQualityFramesPerSecond ? 2 : 1;
}

void SceneLoader::awake() {
  // The window swaps with the display, which holds the frame rate at its refresh (60 here).
  if (PrefKeys::graphicsQuality.exists())
    Options::applyLevelTo(Options::levelForDropdownValue(PrefKeys::graphicsQuality.get()), antialiasingGraphic.get(),
                          bloomGraphic.get(), contrastGraphic.get());
}

void SceneLoader::start() { startRoutine(loading()); }

void SceneLoader::update() {
  if (!measuring_) return;
  // The first frames carry the window's and the renderer's start-up, not the device's pace.
  if (++framesSeen_ <= kStartUpFrames) return;
  // A frame after a build step of the game scene measures the build, not the device.
  if (load_) {
    const float built = load_->progress();
    const bool stepRan = built != builtSoFar_;
    builtSoFar_ = built;
    if (stepRan) return;
  }
  const float frame = Time::unscaledDeltaTime();
  if (frame <= 0) return;
  frameTimes_.push_back(frame);
  std::vector<float> sorted = frameTimes_;
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  avg = *middle;
  displayValue = 1 / avg;
}

Routine SceneLoader::loading() {
  co_await WaitForSeconds{0.1f};
  load_ = Engine::current().scenes().loadSceneAsync(scene);
  if (!load_) {
    spdlog::error("[loading] scene {} cannot be loaded; the game stays on the loading screen", scene);
    co_return;
  }
  load_->allowSceneActivation = false;
  while (!load_->isDone()) {
    const float progress = load_->progress();
    textProgress = static_cast<int>(progress * 100);
    if (Slider* s = loadingSlider.get()) s->setValue(progress);
    if (Text* t = progressLabel.get()) t->setText(std::to_string(textProgress) + "%");
    // A held-back load waits at 0.9 until enough steady frames are measured (a load whose every
    // frame ran a build step has measured none yet).
    if (progress >= kHeldBackProgress && !finished && frameTimes_.size() >= kSteadyFrames) {
      measuring_ = false;
      spdlog::debug("Display Value : {}", displayValue);
      if (!PrefKeys::graphicsQuality.exists()) PrefKeys::graphicsQuality.set(firstGraphicsLevel(displayValue));
      finished = true;
      load_->allowSceneActivation = true;
    }
    co_await NextFrame{};
  }
}

}  // namespace marevo
