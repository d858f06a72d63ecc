// Placeholder until the interface model lands.
#pragma once
namespace marevo {
class UiSystem {
 public:
  void update() {}
};
}  // namespace marevo
