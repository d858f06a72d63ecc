// Pushes the listener pose after the frame's movement (late update).
#include "platform/audio/AudioListener.h"

#include <spdlog/spdlog.h>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/GameObject.h"

namespace marevo {

namespace {
// Counts the enabled listeners and sends their object's pose to the current audio backend, once on
// enabling and again in each late update.
int liveListeners = 0;
}

AudioListener::~AudioListener() {
  // The flag keeps a listener that was already disabled from being subtracted twice.
  if (counted_) --liveListeners;
}

int AudioListener::liveCount() { return liveListeners; }

void AudioListener::pushPose() {
  const Transform& t = transform();
  AudioDevice::backend().setListener(t.position(), t.rotation());
}

void AudioListener::onEnable() {
  counted_ = true;
  if (++liveListeners > 1)
    spdlog::warn("[audio] {} audio listeners are live; keep one (the camera's) and disable the others", liveListeners);
  // Sent at once, so the backend need not wait for the next late update.
  pushPose();
}

void AudioListener::lateUpdate() { pushPose(); }

void AudioListener::onDisable() {
  if (counted_) --liveListeners;
  counted_ = false;
}

}  // namespace marevo
