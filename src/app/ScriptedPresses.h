// Presses interface elements by path at chosen frames (--press PATH@FRAME): a way to reach any
// screen from the command line, for screenshots and for flows the autopilot does not take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace marevo {

struct ScriptedPress {
  std::string path;
  std::int64_t frame = 0;
};

// "Path/To/Button@120" -> {path, 120}; false when the text has no "@FRAME" or FRAME is no number >= 0.
bool parseScriptedPress(const std::string& text, ScriptedPress& out);

class ScriptedPresses : public Behaviour<ScriptedPresses> {
 public:
  std::vector<ScriptedPress> presses;

  void update() override;

 private:
  std::int64_t frame_ = 0;
};

}  // namespace marevo
