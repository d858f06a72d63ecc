// The frame's offscreen target and its post effects: colour and depth, a bloom of the bright parts
// at quarter size (made from the frame before, so nothing waits for it), and in the pass that
// writes the picture to the window, the edges smoothed and the contrast stretched. The targets are
// made at the largest size asked for and a smaller picture uses part of them. Without any effect
// the picture is only copied over: the target also holds the depth of the 3D view, which the
// window does not have.
#pragma once

#include <cstddef>

#include "platform/engine/Math.h"
#include "platform/sdl/gl/GlProgram.h"

namespace marevo {

struct PostEffects {
  bool antiAlias = false;  // edges smoothed
  bool bloom = false;
  float bloomIntensity = 0;
  bool contrastStretch = false;
  bool any() const { return antiAlias || bloom || contrastStretch; }
};

class GlPostChain {
 public:
  // Levels mapped to black and white by the stretch.
  static constexpr float kStretchLow = 0.05f;
  static constexpr float kStretchHigh = 0.92f;
  // Brightness where bloom starts.
  static constexpr float kBloomThreshold = 0.65f;

  GlPostChain() = default;
  ~GlPostChain();
  GlPostChain(const GlPostChain&) = delete;
  GlPostChain& operator=(const GlPostChain&) = delete;

  bool init();
  // Binds the offscreen target for a picture of width x height pixels in a window of windowWidth
  // x windowHeight, made (once) capacity pixels large so that smaller pictures reuse it; false
  // when it cannot be made (the caller then draws straight into the window).
  bool begin(int windowWidth, int windowHeight, int width, int height, int capacityWidth, int capacityHeight,
             const PostEffects& fx);
  // Writes the picture, stretched over the whole window, to the window framebuffer.
  void end();
  // Bytes the offscreen targets hold now (colour, depth and the bloom pair).
  std::size_t bytes() const;
  // Whether this frame's edges are smoothed (asked for, and the picture not stretched much).
  bool smoothsEdges() const { return smooth_; }
  // Times the targets were made since start (a new window size or level).
  int allocations() const { return allocations_; }

 private:
  void release();
  bool allocate(int width, int height);
  // The bloom of the picture the last frame left in the scene target.
  void drawBloom();

  unsigned sceneFbo_ = 0, sceneDepth_ = 0, sceneTex_ = 0;
  unsigned bloomFbo_ = 0, bloomTex_ = 0;
  unsigned emptyVao_ = 0;
  // The composite with each combination of its effects compiled in, by the bits below.
  static constexpr int kSmooth = 1, kBloom = 2, kStretch = 4, kCompositeVariants = 8;
  GlProgram bloomProgram_;
  GlProgram compositePrograms_[kCompositeVariants];
  int capacityWidth_ = 0, capacityHeight_ = 0;  // what the targets were made for
  int width_ = 0, height_ = 0;                  // the part this frame's picture uses
  int pictureWidth_ = 0, pictureHeight_ = 0;    // the last finished picture's part (0: none yet)
  int bloomWidth_ = 0, bloomHeight_ = 0;        // this frame's bloom's part (0: no bloom)
  int allocations_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  PostEffects fx_;
  bool smooth_ = false;
};

}  // namespace marevo
