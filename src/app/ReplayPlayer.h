// --replay FILE: plays a recording's input back at the frames it was made. Events the backend
// injected before a frame go in from the backend's frame hook (beforeFrame); events injected
// during a frame (the autopilot's touches and clicks, scripted presses) go in from this
// component's frame update, which takes the place the autopilot held in the update order.
#pragma once

#include "platform/engine/Component.h"
#include "platform/input/InputRecording.h"

namespace marevo {

class Engine;

class ReplayPlayer : public Behaviour<ReplayPlayer> {
 public:
  // Owned by the application, alive for the whole session.
  const InputRecording* recording = nullptr;

  // The backends' frame hook: the coming frame's recorded input and its recorded length.
  static double beforeFrame(Engine& engine, const InputRecording& recording);

  void update() override;
};

}  // namespace marevo
