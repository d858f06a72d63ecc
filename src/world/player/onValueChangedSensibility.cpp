// Sensitivity slider: read on show, written on change; the fish picks it up at its next reset.
#include "world/player/onValueChangedSensibility.h"

#include <spdlog/spdlog.h>

#include "persistence/PreferenceKeys.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace marevo {

void onValueChangedSensibility::onEnable() {
  spdlog::debug("optionsEnabled");
  // Showing the value is not a change: nothing is written.
  if (auto* s = slider.get()) s->setValueWithoutNotify(PrefKeys::sensibility.get());
}

void onValueChangedSensibility::start() {
  auto* s = slider.get();
  if (!s) {
    spdlog::warn("[player] the sensitivity control has no slider; set 'slider' in the options panel");
    return;
  }
  Handle<onValueChangedSensibility> self(*this);
  s->onValueChanged().addListener([self](float) {
    if (auto* me = self.get()) me->OnValueChanged();
  });
}

void onValueChangedSensibility::OnValueChanged() {
  if (auto* s = slider.get()) PrefKeys::sensibility.set(s->value());
}

}  // namespace marevo
