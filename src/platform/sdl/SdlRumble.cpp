// Rumble: the controller subsystem is started for this alone and looked at when a buzz is asked.
#include "platform/sdl/SdlRumble.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace marevo {

SdlRumble::SdlRumble() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) spdlog::warn("[vibration] no game controller support ({}); nothing will rumble", SDL_GetError());
}

// The pad is closed before its subsystem shuts down, and a subsystem that never started is not
// quit.
SdlRumble::~SdlRumble() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// One pad stays open between calls; a search runs only when there is none or it was unplugged.
SDL_GameController* SdlRumble::controller() {
  if (!ready_) return nullptr;
  if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
  if (pad_) {
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
  }
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (!pad) continue;
    // Rumble support is asked of an open pad, so one without motors is opened, checked and closed
    // again.
    if (SDL_GameControllerHasRumble(pad)) {
      pad_ = pad;
      spdlog::debug("[vibration] rumbling on '{}'", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
      return pad_;
    }
    SDL_GameControllerClose(pad);
  }
  return nullptr;
}

bool SdlRumble::available() { return controller() != nullptr; }

void SdlRumble::vibrate(float strength, int milliseconds) {
  SDL_GameController* pad = controller();
  if (!pad) return;
  // Both motors get the same level: strength 0.5 gives 32767 of 65535, and anything outside 0 to 1
  // is clamped first. A negative duration counts as 0.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
  if (SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(std::max(0, milliseconds))) != 0)
    spdlog::debug("[vibration] rumble refused: {}", SDL_GetError());
}

}  // namespace marevo
