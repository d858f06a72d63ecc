// The registered static instance of a manager: the first one made registers; a later duplicate
// is discarded (its scene object destroyed) and the registered instance stays valid.
#pragma once

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace marevo {

template <class T>
bool registerInstance(Handle<T>& slot, T& self) {
  if (slot && slot.get() != &self) {
    spdlog::debug("[engine] a second '{}' was discarded; the first stays registered", self.gameObject().name());
    Engine::current().destroy(self.gameObject());
    return false;
  }
  slot = Handle<T>(self);
  return true;
}

}  // namespace marevo
