// Background load with progress; frame-rate measurement; the first graphics level.
#include "frontend/SceneLoader.h"

#include <spdlog/spdlog.h>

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
constexpr float kSmoothing = 0.03f;
constexpr float kHeldBackProgress = 0.9f;
constexpr int kStartUpFrames = 2;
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
  // The frame that built the game scene measures the build, not the device: stop before it.
  if (!measuring_) return;
  // The first frames carry the window's and the renderer's start-up, not the device's pace.
  if (++framesSeen_ <= kStartUpFrames) return;
  const float frame = Time::unscaledDeltaTime();
  if (frame <= 0) return;
  // The average starts from the first frame measured, so a short load does not read as fast.
  if (!sampled_) {
    avg = frame;
    sampled_ = true;
  } else {
    avg += (frame - avg) * kSmoothing;
  }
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
    if (progress >= kHeldBackProgress && !finished) {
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
