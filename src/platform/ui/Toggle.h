// A toggle: on or off, flipped by a routed click; its check graphic shows only while on.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace marevo {

class Graphic;

class Toggle : public Behaviour<Toggle, Selectable> {
 public:
  bool isOn() const { return isOn_; }
  void setIsOn(bool value) { set(value, true); }
  void setIsOnWithoutNotify(bool value) { set(value, false); }
  UiEvent<bool>& onValueChanged() { return onValueChanged_; }
  // The check mark: fully transparent (through its tint) while off.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* g);

  void click() override { setIsOn(!isOn_); }

 private:
  void set(bool value, bool notify);
  void refreshGraphic();

  bool isOn_ = true;
  UiEvent<bool> onValueChanged_;
  Handle<Graphic> graphic_;
};

}  // namespace marevo
