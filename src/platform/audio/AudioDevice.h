// The process-wide choice of audio backend (the null backend until a device backend is opened)
// and the master volume. Opening a device that fails leaves the null backend: audio never fails.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace marevo {

class AudioDevice {
 public:
  using Factory = std::function<std::unique_ptr<AudioBackend>()>;

  static AudioBackend& backend();
  // True while no device backend is in use.
  static bool isNull();

  // Tries a device backend. A factory that returns nullptr or throws (no device, no driver) is
  // logged and the null backend stays; returns whether the device backend is now in use.
  static bool open(const Factory& factory);
  // Replaces the backend; nullptr goes back to a fresh null backend. Sources move their voices to
  // the new backend on their next frame update, keeping what was playing.
  static void use(std::unique_ptr<AudioBackend> backend);
  // Counts backend replacements, so a source can tell its voice belongs to an old backend.
  static std::uint64_t generation();

  static float masterVolume();
  // Clamped to [0, 1]; kept across backend replacements.
  static void setMasterVolume(float volume);
};

}  // namespace marevo
