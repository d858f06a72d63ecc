// Test helper: an SDL window (540 x 960, so one canvas pixel is half a window pixel) whose frames
// are drawn by the interface renderer over a flat background and read back for pixel checks.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/uidraw/DisplaySession.h"

namespace marevo::test {

// Plain ints, so that near() can subtract two channels and get a negative result. The all-zero
// default is what at() returns for a point outside the frame.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// Tests fill the engine with objects, call render(), then look at pixels through at(). The pixel
// buffer is a copy, so it keeps showing the last rendered frame until render() runs again.
class UiFrame : public ::testing::Test {
 protected:
  // Used both to clear the frame and to work out expected colours, so background() and over()
  // follow a change made here.
  static constexpr std::array<float, 3> kBackground{0.02f, 0.16f, 0.26f};

  // Declared before the two backends, because both are constructed with a reference to it and
  // members are destroyed in reverse order.
  Engine engine;
  HeadlessBackend headless{engine};
  std::unique_ptr<SdlBackend> window;
  std::unique_ptr<UiRenderer> renderer;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;

  void SetUp() override {
    // A skip returns from this function only. A derived SetUp has to test IsSkipped() before it
    // goes on, because renderer is still null then.
    if (!DisplaySession::ensure()) GTEST_SKIP() << "no display and no Xvfb";
    window = std::make_unique<SdlBackend>(engine);
    if (!window->open(WindowSettings{540, 960, "uidraw", false})) GTEST_SKIP() << "no OpenGL 3.3 window";
    renderer = std::make_unique<UiRenderer>();
  }
  void TearDown() override {
    renderer.reset();  // its GL objects go while the context lives
    window.reset();
  }

  // Runs a frame of the engine, then draws and reads back the interface.
  void render() {
    headless.step(1);
    // The size in pixels can differ from the 540 x 960 asked for on a dense display, so it is read
    // back for each frame and at() maps through the value stored here.
    SDL_GL_GetDrawableSize(window->window(), &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer->draw(engine.ui(), width, height);
    glFinish();
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    // With an alignment of 1 the rows follow each other without padding, which at() and writePng()
    // assume when they count width * 4 bytes to a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }

  // The window pixel under a reference-canvas point.
  Rgba at(float canvasX, float canvasY) const {
    // At 540 x 960, canvas point (960, 1680) is pixel (480, 840). Row 0 is the bottom one, as
    // OpenGL delivers it, and canvas y also grows upwards, so no flip is needed.
    const Vec2 w = UiRenderer::fit(width, height).toWindow({canvasX, canvasY});
    const int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Adding 0.5 before the cast rounds to the nearest byte: the three channels come to 5, 41 and
  // 66.
  static Rgba background() {
    return {static_cast<int>(kBackground[0] * 255 + 0.5f), static_cast<int>(kBackground[1] * 255 + 0.5f),
            static_cast<int>(kBackground[2] * 255 + 0.5f), 255};
  }
  // Each colour channel must be within the tolerance by itself. Alpha is not compared.
  static ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 6) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
  }
  static Rgba rgb(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
            255};
  }
  // Blends by the alpha argument and ignores c.a, so a caller with a translucent colour passes its
  // alpha separately. Blue (0.1, 0.3, 0.8) at 0.5 over the background gives (15, 59, 135).
  static Rgba over(const Color& c, float alpha) {
    const Rgba bg = background();
    const auto mix = [&](float fg, int b) { return static_cast<int>((fg * alpha) * 255 + b * (1 - alpha) + 0.5f); };
    return {mix(c.r, bg.r), mix(c.g, bg.g), mix(c.b, bg.b), 255};
  }
  // The rows are stored bottom first and a PNG starts at the top, hence the flip. The flag is
  // global to the image writer and stays set after this call.
  bool writePng(const std::string& path) const {
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
  }
};

}  // namespace marevo::test
