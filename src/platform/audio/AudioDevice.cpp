// The one backend slot of the process; never empty.
#include "platform/audio/AudioDevice.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/audio/NullAudioBackend.h"

namespace marevo {

namespace {
// Holds the process's single audio backend and its master volume. Everything goes through one
// lazily made state that starts with the null backend, so callers can take a reference to the
// backend at any time. Opening a device ends in use, which swaps the backend, raises the
// generation that sources compare with their own, and hands over the volume.
struct DeviceState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  bool isNull = true;
  std::uint64_t generation = 1;
  float masterVolume = 1.0f;
};

DeviceState& state() {
  // Never destroyed: sources torn down during static destruction may still release voices.
  static DeviceState* s = new DeviceState();
  return *s;
}
}  // namespace

AudioBackend& AudioDevice::backend() { return *state().backend; }

bool AudioDevice::isNull() { return state().isNull; }

std::uint64_t AudioDevice::generation() { return state().generation; }

void AudioDevice::use(std::unique_ptr<AudioBackend> backend) {
  DeviceState& s = state();
  // Read before the move below, which leaves backend null.
  s.isNull = backend == nullptr;
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  ++s.generation;
  // The new backend has not been told the volume yet.
  s.backend->setMasterVolume(s.masterVolume);
}

bool AudioDevice::open(const Factory& factory) {
  if (!factory) {
    spdlog::warn("[audio] no device backend given; sound stays silent");
    return false;
  }
  std::unique_ptr<AudioBackend> device;
  try {
    // The factory runs before anything is replaced, so a failure leaves the current backend and
    // generation as they were.
    device = factory();
  } catch (const std::exception& e) {
    spdlog::warn("[audio] the sound device did not open ({}); playing silently", e.what());
    return false;
  } catch (...) {
    spdlog::warn("[audio] the sound device did not open; playing silently");
    return false;
  }
  if (!device) {
    spdlog::warn("[audio] no sound device is available; playing silently");
    return false;
  }
  spdlog::debug("[audio] using the '{}' backend", device->name());
  use(std::move(device));
  return true;
}

float AudioDevice::masterVolume() { return state().masterVolume; }

void AudioDevice::setMasterVolume(float volume) {
  // std::clamp would let NaN through to the backend.
  if (std::isnan(volume)) {
    spdlog::warn("[audio] master volume must be a number in [0, 1]; kept {}", state().masterVolume);
    return;
  }
  state().masterVolume = std::clamp(volume, 0.0f, 1.0f);
  state().backend->setMasterVolume(state().masterVolume);
}

}  // namespace marevo
