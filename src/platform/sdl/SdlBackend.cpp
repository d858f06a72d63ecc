// SDL window, GL context, event mapping and the real-time frame loop.
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>
#include <stb/stb_image_write.h>  // implementation in libstb

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"

namespace marevo {

namespace {

// KeyCode::Count stands for "a key the game does not read".
KeyCode mapKey(SDL_Keycode k) {
  // SDL's letter codes are consecutive, so the offset carries over: SDLK_c is 2 past SDLK_a and
  // gives A + 2. This relies on KeyCode listing its letters in the same order without gaps, and
  // the digits below need the same.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::ArrowLeft;
    case SDLK_RIGHT: return KeyCode::ArrowRight;
    case SDLK_UP: return KeyCode::ArrowUp;
    case SDLK_DOWN: return KeyCode::ArrowDown;
    case SDLK_LSHIFT: return KeyCode::ShiftLeft;
    case SDLK_RSHIFT: return KeyCode::ShiftRight;
    case SDLK_LCTRL: return KeyCode::ControlLeft;
    case SDLK_RCTRL: return KeyCode::ControlRight;
    default: return KeyCode::Count;
  }
}

// Buttons not listed give no value, and pumpEvents() then ignores the event.
std::optional<GamepadButton> mapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine) : engine_(engine) {}

SdlBackend::~SdlBackend() {
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  // The context goes before the window it was made for, and both before the video subsystem stops.
  // Either may be null when open() failed partway.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlBackend::openController(int deviceIndex) {
  // Plain joysticks without a controller mapping are left alone.
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    spdlog::warn("[sdl] controller {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The list owns the handle until closeController() or the destructor closes it.
  controllers_.push_back(c);
  spdlog::info("[sdl] controller connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
}

void SdlBackend::closeController(int instanceId) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    auto* c = static_cast<SDL_GameController*>(*it);
    // Removal events carry the instance id, not the device index that openController() takes, so
    // each open controller is asked for its own.
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) continue;
    SDL_GameControllerClose(c);
    controllers_.erase(it);
    // What the unplugged controller held comes up, so the fish does not keep turning.
    InputState& in = engine_.input();
    for (int b = 0; b < kGamepadButtonCount; ++b)
      if (in.gamepadButton(static_cast<GamepadButton>(b))) in.gamepadRelease(static_cast<GamepadButton>(b));
    in.gamepadStick({0, 0});
    spdlog::info("[sdl] controller disconnected");
    // The erase has invalidated the iterator, so the loop must not go on.
    return;
  }
}

void SdlBackend::setFullscreen(bool on) {
  // Asking for the mode already in use does nothing, which also keeps the saved windowed size from
  // being overwritten with the full-screen one.
  if (!window_ || on == fullscreen_) return;
  SDL_DisplayMode mode;
  const bool desktop = SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0;
  if (on) {
    // Saved before the resize below, so that leaving full screen can restore it.
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (desktop) SDL_SetWindowSize(window_, mode.w, mode.h);
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("[sdl] full screen {} refused: {}", on ? "on" : "off", SDL_GetError());
    // fullscreen_ still holds the old mode here, so the next toggle tries the same change again.
    return;
  }
  fullscreen_ = on;
  if (!on) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  reportWindow();
}

// Passes on two sizes that can differ on a high-density display: a window of 800x600 may have a
// drawable of 1600x1200. Input and the callback get the window size, the unit of mouse events,
// while drawing uses the drawable size in pixels.
void SdlBackend::reportWindow() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (liveInput_) engine_.input().setScreenSize(w, h);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (windowChanged_) windowChanged_(w, h, fullscreen_);
}

bool SdlBackend::open(const WindowSettings& settings) {
  // Stops SDL from making touches out of the mouse and mouse events out of touches. pumpEvents()
  // handles both kinds, so one press would otherwise arrive twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    spdlog::error("[sdl] cannot start video: {}", SDL_GetError());
    return false;
  }
  // Controllers are optional: plugged in now or later, they arrive as device events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    spdlog::warn("[sdl] no game controller support: {}", SDL_GetError());
  // These attributes apply to windows and contexts created afterwards, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth in the window: the 3D view draws into its own target with depth, and the interface
  // drawn over it needs none (a window-sized depth buffer the software rasteriser keeps for nothing).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fullscreen_ = settings.fullscreen;
  // Keeps the requested size even when starting in full screen, so the first switch back has a
  // size to restore.
  windowedWidth_ = settings.width;
  windowedHeight_ = settings.height;
  int openWidth = settings.width, openHeight = settings.height;
  // Made at the desktop's size, so a desktop without a window manager fills too.
  if (SDL_DisplayMode mode; settings.fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    openWidth = mode.w;
    openHeight = mode.h;
  }
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, openWidth,
                             openHeight, flags);
  if (!window_) {
    spdlog::error("[sdl] cannot open a window: {}", SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    spdlog::error("[sdl] no OpenGL 3.3 core context: {}", SDL_GetError());
    // The window stays in window_ for the destructor to destroy.
    return false;
  }
  // Asks for swaps that wait for the display's refresh; run() has no sleep of its own to pace the
  // frames.
  SDL_GL_SetSwapInterval(1);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (liveInput_) engine_.input().setScreenSize(w, h);
  spdlog::debug("[sdl] window {}x{}, GL {}", w, h, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

// Empties the event queue into the input state and the engine. A quit event returns false at once,
// leaving later events unread, and run() then stops before another frame.
bool SdlBackend::pumpEvents() {
  InputState& in = engine_.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        // SDL sends this for resizes by the user and by the program alike, so setFullscreen() may
        // lead here as well.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          reportWindow();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // The key-up of a key let go while another window has the focus does not arrive here, so
          // everything held is released now.
          if (liveInput_) in.releaseAll();
          engine_.applicationFocus(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine_.applicationFocus(true);
        }
        break;
      case SDL_KEYDOWN:
        // Handled before the live input check, so the switch also works while the game takes no
        // live input. Repeats are left out, or holding the key would flip the mode again and
        // again.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          setFullscreen(!fullscreen_);
          break;
        }
        if (!liveInput_) break;
        // The system repeats key-down events while a key is held; only the first counts as a
        // press.
        if (!e.key.repeat) {
          if (KeyCode k = mapKey(e.key.keysym.sym); k != KeyCode::Count) in.keyPress(k);
        }
        break;
      case SDL_KEYUP:
        if (!liveInput_) break;
        if (KeyCode k = mapKey(e.key.keysym.sym); k != KeyCode::Count) in.keyRelease(k);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device this number is a device index; for a removed one it is an instance
        // id.
        openController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (!liveInput_) break;
        if (const auto b = mapButton(e.cbutton.button)) {
          if (e.type == SDL_CONTROLLERBUTTONDOWN) {
            in.gamepadPress(*b);
          } else {
            in.gamepadRelease(*b);
          }
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (!liveInput_) break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          // The event reports a single axis, but the stick is set as a pair, so both current
          // values are read from the controller.
          auto* c = SDL_GameControllerFromInstanceID(e.caxis.which);
          if (!c) break;
          const auto read = [c](SDL_GameControllerAxis a) {
            // An axis runs from -32768 to 32767. Dividing by 32767 gives exactly 1 at the top but
            // slightly below -1 at the bottom, hence the lower limit.
            return std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f);
          };
          // Controllers report y down; the game's y is up.
          in.gamepadStick({read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (!liveInput_) break;
        in.pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!liveInput_) break;
        // Left is 0 and right is 1; the middle button and any extra ones share 2.
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          in.pointerPress(button, p);
        } else {
          in.pointerRelease(button, p);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!liveInput_) break;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Touch positions arrive as fractions of the window: 0.5 across a window 800 wide is 400.
        // Scaling puts them in the same units as the mouse.
        const Vec2 p{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
        // Real fingers are numbered from 1: finger 0 is the mouse.
        const int id = 1 + static_cast<int>(e.tfinger.fingerId % (InputState::kMaxTouches - 1));
        if (e.type == SDL_FINGERDOWN) in.touchBegin(id, p);
        if (e.type == SDL_FINGERMOTION) in.touchMove(id, p);
        if (e.type == SDL_FINGERUP) in.touchEnd(id, p);
        break;
      }
      default:
        break;
    }
  }
  return true;
}

// A negative maxFrames runs until something asks to quit; 0 runs no frame at all. Each round takes
// in events, checks the window size, advances the engine, reads the picture back if wanted and
// then swaps.
void SdlBackend::run(std::int64_t maxFrames) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  // The picture is drawn in the frame's own rendering step: a scene switched to at the end of
  // a frame is first drawn once its objects have started (the terms gate, not the menu).
  engine_.setRenderCallback([this] {
    // The sizes are read at every call, so a resize noticed earlier in the round already applies
    // to this picture.
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    if (draw_) {
      draw_(drawableWidth_, drawableHeight_);
    } else {
      glClearColor(0.02f, 0.16f, 0.26f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
  });
  for (std::int64_t n = 0; maxFrames < 0 || n < maxFrames; ++n) {
    // Events come before the frame, so the engine sees this round's input without a frame of
    // delay.
    if (!pumpEvents() || engine_.quitRequested()) break;
    // Some window systems size a full-screen window without telling: ask every frame.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw != drawableWidth_ || dh != drawableHeight_) reportWindow();
    const Uint64 now = SDL_GetPerformanceCounter();
    // Time since the same point in the previous round, so it includes that round's swap and any
    // wait for the display.
    const double passed = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    // The first value only spans the setup before the loop, not a whole frame, so it is not
    // recorded.
    if (n > 0) frameDurations_.push_back(passed);
    // A fixed length replaces the measured time for the engine, while frameDurations_ still
    // records real time. The hook comes last and may change either.
    double length = fixedFrameLength_ > 0 ? fixedFrameLength_ : passed;
    if (frameHook_) length = frameHook_(length);
    engine_.frame(length);
    // The frame limit or a quit asked for during this frame: either way it is the last one.
    const bool last = (maxFrames >= 0 && n + 1 == maxFrames) || engine_.quitRequested();
    // Must happen before the swap, after which the contents of the back buffer are undefined.
    if (!screenshotPath_.empty() && last) screenshotWritten_ = writeBackBuffer(screenshotPath_);
    if (!captures_.empty()) {
      // One read serves every waiting request.
      const RgbImage image = readBackBuffer();
      // The list is moved out first, so a callback that asks for another capture adds to the
      // emptied captures_ and is served on the next frame, without disturbing this loop.
      auto waiting = std::move(captures_);
      captures_.clear();
      for (auto& done : waiting) done(image);
    }
    if (frameWorked_) {
      // The rasteriser may still be drawing: the work ends when the picture is complete.
      glFinish();
      // Measured from after the event handling up to here, so waiting in the swap is not counted
      // as work.
      frameWorked_(static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency));
    }
    SDL_GL_SwapWindow(window_);
  }
  // The callback holds this object's pointer, so it must not stay in the engine after the loop.
  engine_.setRenderCallback(nullptr);
}

RgbImage SdlBackend::readBackBuffer() const {
  RgbImage image;
  // Without a window or with a zero size the image comes back empty, which encodePng() turns into
  // an empty string.
  if (!window_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return image;
  const auto w = static_cast<std::size_t>(drawableWidth_), h = static_cast<std::size_t>(drawableHeight_);
  std::vector<unsigned char> bottomUp(w * h * 3);
  glReadBuffer(GL_BACK);
  // By default GL pads each row to a multiple of 4 bytes. A row of 5 RGB pixels is 15 bytes and
  // would take 16, running past the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  image.width = drawableWidth_;
  image.height = drawableHeight_;
  image.pixels.resize(bottomUp.size());
  // GL returns the bottom row first, while the image starts at the top. With a height of 4, row 0
  // is copied from row 3 and row 3 from row 0.
  for (std::size_t y = 0; y < h; ++y)
    std::copy_n(bottomUp.data() + (h - 1 - y) * w * 3, w * 3, image.pixels.data() + y * w * 3);
  return image;
}

bool SdlBackend::writeBackBuffer(const std::string& pngPath) const {
  if (!window_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return false;
  // Four bytes per pixel here, because this path keeps the alpha channel.
  std::vector<unsigned char> pixels(static_cast<size_t>(drawableWidth_) * drawableHeight_ * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The rows come from GL bottom first, so the writer is told to turn them over instead of copying
  // them as readBackBuffer() does.
  stbi_flip_vertically_on_write(1);
  // stb returns 0 on failure, so the result tells run() whether the file was written.
  return stbi_write_png(pngPath.c_str(), drawableWidth_, drawableHeight_, 4, pixels.data(), drawableWidth_ * 4) != 0;
}

}  // namespace marevo
