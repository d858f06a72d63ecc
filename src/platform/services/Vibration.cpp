// The vibration in use.
#include "platform/services/Vibration.h"

namespace marevo {

namespace {
Vibration* gCurrent = nullptr;
}

void Vibration::use(Vibration* device) { gCurrent = device; }
Vibration* Vibration::current() { return gCurrent; }

}  // namespace marevo
