// Three sliders that tune the App flock's separation, alignment and cohesion weights.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class Slider;

class UISlidersWidget : public Behaviour<UISlidersWidget> {
 public:
  Handle<Slider> separationSlider, alignmentSlider, cohesionSlider;

  // After every start of the frame, so the App has registered.
  void start() override { invoke("Setup", 0.0f, &UISlidersWidget::Setup); }
  // Each slider shows its weight and writes it back when moved.
  void Setup();
};

}  // namespace marevo
