// Out-of-line destructor: the interface's vtable lives here.
#include "platform/audio/AudioBackend.h"

namespace marevo {

AudioBackend::~AudioBackend() = default;

}  // namespace marevo
