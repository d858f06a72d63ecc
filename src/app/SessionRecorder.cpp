// Events injected while a frame runs belong to it; the others to the frame that comes next.
#include "app/SessionRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

// The closure below serves both observers, so raw input and interface clicks are assigned to a
// frame by one rule. With frameCount() at 10 and no frame running, an event is filed before frame
// 11.
SessionRecorder::SessionRecorder(Engine& engine) : engine_(engine) {
  auto note = [this](const InputEvent& e) {
    if (engine_.inFrame()) {
      recording_.addDuring(engine_.frameCount(), e);
    } else {
      recording_.addBefore(engine_.frameCount() + 1, e);
    }
  };
  engine_.input().setObserver(note);
  engine_.ui().setClickObserver([note](std::string_view path) {
    InputEvent e;
    e.kind = InputEvent::Kind::Click;
    e.path = std::string(path);
    note(e);
  });
}

// Both observers hold this, so they must be cleared before the recorder goes, also when finish()
// was never called.
SessionRecorder::~SessionRecorder() {
  engine_.input().setObserver(nullptr);
  engine_.ui().setClickObserver(nullptr);
}

double SessionRecorder::beforeFrame(double length) {
  recording_.setLength(engine_.frameCount() + 1, length);
  return length;
}

// Listening stops first, so no event can arrive once lastFrame is taken.
bool SessionRecorder::finish(const std::string& path, std::string& error) {
  engine_.input().setObserver(nullptr);
  engine_.ui().setClickObserver(nullptr);
  recording_.lastFrame = engine_.frameCount();
  return recording_.save(path, error);
}

}  // namespace marevo
