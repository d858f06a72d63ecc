// The share of the window's pixels the 3D view and its post effects are drawn at. The graphics
// level sets a pixel budget (the view is drawn at the window's own size when it fits), and when
// frames run long the scale comes down on its own, in steps (bigger the longer the frames), to a
// floor; once frames are quick again it climbs back. The interface is not affected: it is always drawn at the window's size.
#pragma once

#include <array>
#include <cstddef>

namespace marevo {

class RenderScale {
 public:
  static constexpr double kLongFrame = 0.0175;   // seconds: 60 frames a second is being missed
  static constexpr double kQuickFrame = 0.0125;  // seconds: room to draw more
  static constexpr int kWindow = 30;             // frames judged at a time
  static constexpr float kStep = 0.9f;           // a lowering takes at least this share off
  static constexpr float kBigStep = 0.7f;        // and at most this much, for frames far too long
  static constexpr float kFloor = 0.5f;          // of the level's own scale

  // The scale for a window of width x height pixels under a budget (0: no budget, scale 1).
  static float forBudget(int width, int height, int budgetPixels);

  // Counts the time one frame took to make (the swap's wait for the display left out); adjusts
  // every kWindow frames.
  void frameTook(double seconds);
  // The level's scale times what frame times allowed, never below the floor.
  float scale(int width, int height, int budgetPixels) const;
  float adjustment() const { return adjustment_; }
  void reset() {
    adjustment_ = 1;
    count_ = 0;
  }

 private:
  std::array<double, kWindow> frames_{};
  std::size_t count_ = 0;
  float adjustment_ = 1;
};

}  // namespace marevo
