// Which way a slider or scroll bar grows, and the axis and sense that follow from it.
#pragma once

#include <cstdint>

namespace marevo {

enum class SlideDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int slideAxis(SlideDirection d) {
  return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool slideReversed(SlideDirection d) {
  return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace marevo
