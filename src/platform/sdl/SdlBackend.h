// The desktop backend: an SDL window with an OpenGL 3.3 core context, SDL input mapped onto the
// engine's input model (the left mouse button as the first touch, real touches, keys), focus
// events to the components' focus callbacks, and the real clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"

struct SDL_Window;

namespace marevo {

class Engine;

struct WindowSettings {
  int width = 540;
  int height = 960;
  std::string title = "Marevo";
  bool hidden = false;
  bool fullscreen = false;  // desktop-sized, borderless
};

class SdlBackend : public ScreenCapture {
 public:
  explicit SdlBackend(Engine& engine);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window and its GL context; false (logged) when no display or GL 3.3 is available.
  bool open(const WindowSettings& settings);
  // Runs frames until the window is closed, the game quits or maxFrames (when >= 0) have run.
  void run(std::int64_t maxFrames = -1);
  // Draws one frame's picture; set by the renderer. Without one the window shows the clear colour.
  void setDraw(std::function<void(int width, int height)> draw) { draw_ = std::move(draw); }
  // Writes the last frame drawn by run() as a PNG (captured before it was shown).
  void captureLastFrameTo(std::string pngPath) { screenshotPath_ = std::move(pngPath); }
  bool screenshotWritten() const { return screenshotWritten_; }
  SDL_Window* window() const { return window_; }
  // Full screen at the desktop's size, or back to the window it came from. F11 toggles it.
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Told whenever the window's size or full-screen state changes (to remember them).
  void setWindowChanged(std::function<void(int width, int height, bool fullscreen)> changed) {
    windowChanged_ = std::move(changed);
  }
  // Called before every frame with the real time passed; returns the frame's length (a replay
  // gives back the recorded one and injects that frame's recorded input).
  void setFrameHook(std::function<double(double passed)> hook) { frameHook_ = std::move(hook); }
  // Off: the player's keys, pointer and controllers are not fed to the game (a replay plays).
  void setLiveInput(bool on) { liveInput_ = on; }
  // When > 0, every frame advances the game by this many seconds instead of the real time
  // passed (counted runs such as --frames show the same moment on any machine).
  void setFixedFrameLength(double seconds) { fixedFrameLength_ = seconds; }
  // Called after every frame with the time it took to make it (update and a finished picture),
  // without the swap: a swap that waits for the display is not work, and counting it would keep
  // a frame-rate watcher from ever seeing room to spare.
  void setFrameWorked(std::function<void(double seconds)> worked) { frameWorked_ = std::move(worked); }
  // Wall time of each frame run (update, draw and swap), in seconds.
  const std::vector<double>& frameDurations() const { return frameDurations_; }
  // The picture of the frame being made, read once it is drawn and before it is shown.
  void captureAfterFrame(std::function<void(RgbImage)> done) override { captures_.push_back(std::move(done)); }

 private:
  bool pumpEvents();
  void openController(int deviceIndex);
  void closeController(int instanceId);
  void reportWindow();
  bool writeBackBuffer(const std::string& pngPath) const;
  RgbImage readBackBuffer() const;
  std::vector<std::function<void(RgbImage)>> captures_;
  std::string screenshotPath_;
  bool screenshotWritten_ = false;
  Engine& engine_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::function<void(int, int)> draw_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  double fixedFrameLength_ = 0;
  bool fullscreen_ = false;
  int windowedWidth_ = 540, windowedHeight_ = 960;  // to come back to from full screen
  bool liveInput_ = true;
  std::vector<void*> controllers_;
  std::function<void(int, int, bool)> windowChanged_;
  std::function<double(double)> frameHook_;
  std::function<void(double)> frameWorked_;
  std::vector<double> frameDurations_;
};

}  // namespace marevo
