// The share sheet: a picture of the screen, a subject and a text handed to the desktop. The
// screen is read by the backend after it has drawn a frame (ScreenCapture).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marevo {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel
  bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

struct ShareResult {
  bool ok = false;
  std::string picture;  // where the player finds the picture
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual ShareResult share(const RgbImage& image, const std::string& subject, const std::string& text) = 0;
  static ShareSheet* current();
  static void install(ShareSheet* sheet);
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Calls back once the current frame has been drawn, with its pixels (empty with no screen).
  virtual void captureAfterFrame(std::function<void(RgbImage)> done) = 0;
  static ScreenCapture* current();
  static void install(ScreenCapture* capture);
};

}  // namespace marevo
