// Static input facade: every call reads the running engine's InputState.
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"

namespace marevo {

namespace {
// Forwards static calls to the InputState of whichever engine is current at the moment of the
// call. The engine is looked up anew for each call and nothing is cached here, so the same call
// follows a change of current engine. Reads and the multi-touch setter take the same path, and
// range checks, such as one for a bad touch index, are left to InputState.
InputState& state() { return Engine::current().input(); }
}  // namespace

int Input::touchCount() { return state().touchCount(); }
Touch Input::getTouch(int index) { return state().touch(index); }
bool Input::multiTouchEnabled() { return state().multiTouchEnabled(); }
void Input::setMultiTouchEnabled(bool value) { state().setMultiTouchEnabled(value); }

Vec2 Input::pointerPosition() { return state().pointerPosition(); }
float Input::getAxis(std::string_view name) { return state().axis(name); }
bool Input::getPointerButton(int button) { return state().pointerButton(button); }
bool Input::getPointerButtonDown(int button) { return state().pointerButtonDown(button); }
bool Input::getPointerButtonUp(int button) { return state().pointerButtonUp(button); }

bool Input::getKey(KeyCode key) { return state().key(key); }
bool Input::getKeyDown(KeyCode key) { return state().keyDown(key); }
bool Input::getKeyUp(KeyCode key) { return state().keyUp(key); }
bool Input::anyKey() { return state().anyKey(); }
bool Input::anyKeyDown() { return state().anyKeyDown(); }

bool Input::getGamepadButton(GamepadButton button) { return state().gamepadButton(button); }
bool Input::getGamepadButtonDown(GamepadButton button) { return state().gamepadButtonDown(button); }
Vec2 Input::steering() { return state().steering(); }
bool Input::backKeyDown() { return state().backDown(); }

// A reference into that engine's InputState, so it must not be kept longer than the state lives.
Gyroscope& Input::gyro() { return state().gyro(); }

}  // namespace marevo
