// Judged by the median of a window of frames, so a single slow frame (a section being built)
// does not blur the picture.
#include "platform/sdl/gl/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace marevo {

float RenderScale::forBudget(int width, int height, int budgetPixels) {
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  if (budgetPixels <= 0 || pixels <= budgetPixels) return 1.0f;
  return static_cast<float>(std::sqrt(budgetPixels / pixels));
}

void RenderScale::frameTook(double seconds) {
  if (!(seconds > 0) || seconds > 1) return;  // a pause or a stall is not a frame rate
  frames_[count_++] = seconds;
  if (count_ < frames_.size()) return;
  count_ = 0;
  std::array<double, kWindow> sorted = frames_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const double median = sorted[kWindow / 2];
  if (median > kLongFrame) {
    // The pixels drawn go with the square of the scale: frames twice too long take a big step at
    // once rather than a second of slow frames in small ones.
    const float step = std::clamp(static_cast<float>(std::sqrt(kLongFrame / median)), kBigStep, kStep);
    adjustment_ = std::max(kFloor, adjustment_ * step);
  } else if (median < kQuickFrame) {
    adjustment_ = std::min(1.0f, adjustment_ / kStep);
  }
}

float RenderScale::scale(int width, int height, int budgetPixels) const {
  return forBudget(width, height, budgetPixels) * adjustment_;
}

}  // namespace marevo
