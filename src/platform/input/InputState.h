// Placeholder until the input model lands.
#pragma once
namespace marevo {
class InputState {
 public:
  void endFrame() {}
};
}  // namespace marevo
