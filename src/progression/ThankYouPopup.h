// The thanks shown when a follow reward is given, with the gems it gave.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Text;

class ThankYouPopup : public Behaviour<ThankYouPopup> {
 public:
  Handle<Text> gems;
};

}  // namespace marevo
