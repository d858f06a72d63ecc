// Binding the sliders to the flock's weights.
#include "world/flocks/UISlidersWidget.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "world/flocks/App.h"

namespace marevo {

// Shows the App's three weights on their sliders and then lets each slider write its own weight
// back, pairing the two through pointers to members.
void UISlidersWidget::Setup() {
  App* app = App::instance.get();
  if (!app) return;
  const std::pair<Handle<Slider>*, float App::*> bindings[] = {{&separationSlider, &App::separationWeight},
                                                               {&alignmentSlider, &App::alignmentWeight},
                                                               {&cohesionSlider, &App::cohesionWeight}};
  for (const auto& [slot, weight] : bindings) {
    Slider* slider = slot->get();
    if (!slider) continue;
    slider->setValueWithoutNotify(app->*weight);
    // The listener captures which weight to set, not the App itself, and looks the App up on each
    // change, so moving a slider while none is registered does nothing.
    slider->onValueChanged().addListener([weight](float v) {
      if (App* a = App::instance.get()) a->*weight = v;
    });
  }
}

}  // namespace marevo
