// UTF-8 decoding for the interface text: one code point at a time, bad bytes read as U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>

namespace marevo {

struct Utf8 {
  static constexpr char32_t kReplacement = 0xFFFD;

  // The code point starting at text[i]; i moves past it. Call only while i < text.size().
  static char32_t next(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      c = b0 & 0x07;
    } else {
      return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
      if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
      c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
  }
};

}  // namespace marevo
