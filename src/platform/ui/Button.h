// A push button: a routed click (press and release over it while interactable) invokes onClick.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace marevo {

class Button : public Behaviour<Button, Selectable> {
 public:
  UiEvent<>& onClick() { return onClick_; }
  const UiEvent<>& onClick() const { return onClick_; }
  // Calls the listeners directly, whatever the interactable state or what covers the button.
  void invokeClick() { onClick_.invoke(); }
  void click() override { invokeClick(); }

 private:
  UiEvent<> onClick_;
};

}  // namespace marevo
