// The loading scene: loads the game scene in the background behind a progress bar, measures the
// frame rate meanwhile and, on the very first start, picks the graphics level from it.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace marevo {

class AsyncSceneLoad;
class CameraEffects;
class Slider;
class Text;

class SceneLoader : public Behaviour<SceneLoader> {
 public:
  static constexpr float kHighQualityFramesPerSecond = 57;

  Handle<Slider> loadingSlider;
  Handle<Text> progressLabel;  // shows textProgress as a percentage
  int scene = 1;
  // The steady real frame time, seconds: the median of the frames measured, so one slow frame
  // (a shader compiled, the window shown) does not read a fast device as slow.
  float avg = 0;
  float displayValue = 0;  // the frame rate it gives
  Handle<CameraEffects> antialiasingGraphic, bloomGraphic, contrastGraphic;
  bool finished = false;
  int textProgress = 0;

  void awake() override;
  void start() override;
  void update() override;

  // 2 (high) from 57 frames a second on, 1 (medium) below.
  static int firstGraphicsLevel(float framesPerSecond);

 private:
  Routine loading();

  std::shared_ptr<AsyncSceneLoad> load_;
  bool measuring_ = true;
  int framesSeen_ = 0;
  float builtSoFar_ = 0;  // the load's progress at the last frame
  std::vector<float> frameTimes_;
};

}  // namespace marevo
