// Recorded input back into the engine; the game quits after the recording's last frame.
#include "app/ReplayPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

namespace {

// Clicks are recorded by element path, so they go to the interface; the other events go to the
// input state.
void inject(Engine& engine, const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Click) {
    engine.ui().clickPath(e.path);
  } else {
    engine.input().apply(e);
  }
}

}  // namespace

double ReplayPlayer::beforeFrame(Engine& engine, const InputRecording& recording) {
  // The count has not yet moved on: at 41 this reads frame 42, whose `during` events update() then
  // plays.
  const InputRecording::Frame& next = recording.frame(engine.frameCount() + 1);
  for (const InputEvent& e : next.before) inject(engine, e);
  return next.length;
}

void ReplayPlayer::update() {
  if (!recording) return;
  Engine& engine = Engine::current();
  for (const InputEvent& e : recording->frame(engine.frameCount()).during) inject(engine, e);
  // Tested after the injection, so the last frame's events still go in.
  if (engine.frameCount() >= recording->lastFrame) engine.requestQuit();
}

}  // namespace marevo
