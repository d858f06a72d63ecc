// --record FILE: notes every input event the backends and the autopilot inject, with its frame,
// and the length of every frame, into an InputRecording written when the game ends.
#pragma once

#include <cstdint>

#include "platform/input/InputRecording.h"

namespace marevo {

class Engine;

class SessionRecorder {
 public:
  // Starts listening to the engine's input and interface clicks.
  explicit SessionRecorder(Engine& engine);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  InputRecording& recording() { return recording_; }
  // The backends' frame hook: notes the coming frame's length and gives it back unchanged.
  double beforeFrame(double length);
  // Stops listening and writes the file; false with the reason when it cannot be written.
  bool finish(const std::string& path, std::string& error);

 private:
  Engine& engine_;
  InputRecording recording_;
};

}  // namespace marevo
