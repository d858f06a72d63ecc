// An interface text label: the string, font size, alignment in its rectangle and colour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace marevo {

// clang-format off
enum class TextAlignment : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on

class Text : public Behaviour<Text, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string value) { text_ = std::move(value); }
  int fontSize() const { return fontSize_; }
  // Above 0; anything else logs and keeps the size.
  void setFontSize(int size);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a) { alignment_ = a; }

 private:
  std::string text_;
  int fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace marevo
