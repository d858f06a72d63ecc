// Ends the game a chosen number of frames after an interface element is first shown
// (--quit-when PATH[@FRAMES]); with --screenshot the picture is of that screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace marevo {

class QuitWhenShown : public Behaviour<QuitWhenShown> {
 public:
  std::string path;
  std::int64_t afterFrames = 0;

  // "PATH" or "PATH@FRAMES"; false when FRAMES is given and is no whole number >= 0.
  static bool parse(const std::string& text, std::string& path, std::int64_t& afterFrames);

  void update() override;

 private:
  std::int64_t shownFor_ = -1;
};

}  // namespace marevo
